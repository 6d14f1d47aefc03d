// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

// libFuzzer's entry to the question-set reader: any bytes read, checked and
// described in both languages; a reading that is neither a set nor problems,
// or both at once, stops the run as a crash does.
#include "race/question_sets.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const race::SetReading reading = race::readQuestionSet(QByteArrayView(data, qsizetype(size)));
    if (bool(reading.set) == !reading.problems.isEmpty())
        std::abort();
    if (reading.set && (reading.set->playerOne.empty() || reading.set->playerTwo.empty() ||
                        reading.set->playerOne.size() > race::kMaxRiddlesPerPlayer ||
                        reading.set->playerTwo.size() > race::kMaxRiddlesPerPlayer))
        std::abort();
    const QString chinese = race::describeProblems(reading);
    const QString english = race::describeProblemsInEnglish(reading);
    if (chinese.isEmpty() != english.isEmpty())
        std::abort();
    return 0;
}
