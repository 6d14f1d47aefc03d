#include "screens/startup.h"

int main(int argc, char **argv)
{
    return screens::runPelmora(argc, argv);
}
