// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#include "screens/startup.h"

int main(int argc, char **argv)
{
    return screens::runPelmora(argc, argv);
}
