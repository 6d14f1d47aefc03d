// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#include "race/question_sets.h"

#include "race/big5.h"

#include <QHash>
#include <QSet>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <limits>
#include <utility>

namespace race {

namespace {

using namespace Qt::StringLiterals;

// Turns a teacher's spreadsheet export into a set of riddles for two players, or into a list of
// problems worded in Chinese and English. readQuestionSet checks the size, decodes the bytes and
// passes the text to SetChecker, which tries three separators, finds the header row and checks the
// rows below it one by one. The riddles are handed over only if the whole file gave no problem;
// warnings do not hold them back. The describe functions turn the findings into text, and
// questionSetTemplate writes the built-in banks as a file in the same format. The set held here is
// shared state, replaced by setQuestionsInPlay and read by questionsInPlay.
std::shared_ptr<const QuestionSet> &setInPlay()
{
    static std::shared_ptr<const QuestionSet> set;
    return set;
}

// Past this many problems a file is not checked further: a teacher mends the
// first ones first, and a huge broken file stays quick to check.
constexpr int kMaxProblems = 1000;
// How many characters of a cell a problem shows.
constexpr int kShownCharacters = 30;
// Nine keeps every option number to one digit. readRow depends on that when it checks that a code
// is a single character from 1 to 9 and uses it as an index.
constexpr int kMaxOptions = 9;

// What a column of the header row holds.
enum Field : int {
    // The values index SetChecker::columnOf_, so they run from 0 without a gap: the prompt is 0,
    // options 1 to 9 are 1 to 9, the answer is 10 and FieldCount comes to 14. The option fields
    // must stay together, because option n is found as FirstOption + n - 1.
    Prompt,
    FirstOption,
    LastOption = FirstOption + kMaxOptions - 1,
    Answer,
    Right,
    Wrong,
    Player,
    FieldCount,
    // Not a usable index: a caller must rule it out before it looks anything up in columnOf_.
    Unknown = -1,
};

// Stands in for an empty right-reply cell, whatever the wrong-reply cell holds.
const QString kDefaultRight = u"答對了！"_s;

// Serves both as a name that the header may use and as the name shown for an option column that
// the header lacks.
QString optionColumnName(int number)
{
    return u"選項"_s + QString::number(number);
}

// A header's name as it is matched: the text before a " - " (other quiz
// tools' templates add " - max 120 characters" and the like), without
// parentheses ("Correct answer(s)"), without any white space (U+3000 too),
// full-width digits as ASCII and ASCII letters in lower case.
QString matchedName(QStringView name)
{
    // The name is cut at whichever dash comes first. The spaces belong to the dash, so "Answer 1 -
    // max 75 characters" becomes "answer1", while a hyphen inside a word cuts nothing.
    qsizetype end = name.size();
    for (QStringView dash : {QStringView(u" - "), QStringView(u" – ")}) {
        const qsizetype at = name.indexOf(dash);
        if (at >= 0 && at < end)
            end = at;
    }
    QString matched;
    for (QChar c : name.left(end)) {
        // A byte-order mark left at the start of a cell is not white space to Qt, so it is named
        // here; with it the first column's name would not match.
        if (c.isSpace() || c == u'\uFEFF' || c == u'(' || c == u')' || c == u'（' || c == u'）')
            continue;
        // "選項３" matches "選項3" this way. Only digits are folded from full width: full-width letters
        // stay as they are and match no English name.
        if (c >= u'０' && c <= u'９')
            c = QChar(u'0' + (c.unicode() - u'０'));
        else if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + (u'a' - u'A'));
        matched.append(c);
    }
    return matched;
}

// Every name a column may have, as matchedName gives it: ours in Chinese and
// in English, and the question, answer-N and correct-answer columns of other
// classroom quiz tools' spreadsheets.
const QHash<QString, int> &knownNames()
{
    // Built once, on the first header cell looked up. Keys must be written as matchedName leaves a
    // name, in lower case and without spaces or parentheses, or they can never be found.
    static const QHash<QString, int> names = [] {
        QHash<QString, int> known{
            {u"題目"_s, Prompt},           {u"prompt"_s, Prompt},
            {u"question"_s, Prompt},       {u"questiontext"_s, Prompt},
            {u"答案"_s, Answer},           {u"answer"_s, Answer},
            {u"answers"_s, Answer},        {u"correctanswer"_s, Answer},
            {u"correctanswers"_s, Answer}, {u"答對說明"_s, Right},
            {u"right"_s, Right},           {u"答錯說明"_s, Wrong},
            {u"wrong"_s, Wrong},           {u"玩家"_s, Player},
            {u"player"_s, Player},
        };
        // Option 3, for example, is entered as "選項3", "option3" and "answer3", all for FirstOption
        // + 2. The number decides what "answer" means: alone it is the answer column, with a digit
        // it is an option.
        for (int number = 1; number <= kMaxOptions; ++number) {
            const QString digit = QString::number(number);
            known.insert(optionColumnName(number), FirstOption + number - 1);
            known.insert(u"option"_s + digit, FirstOption + number - 1);
            known.insert(u"answer"_s + digit, FirstOption + number - 1);
        }
        return known;
    }();
    return names;
}

// No name of a column is longer than this, whatever spaces it has.
constexpr qsizetype kLongestName = 200;

// The length is tested on the raw cell, before spaces are dropped, so that a huge cell is turned
// away without being copied character by character.
int fieldOfName(QStringView name)
{
    if (name.isEmpty() || name.size() > kLongestName)
        return Unknown;
    return knownNames().value(matchedName(name), Unknown);
}

// Empty text counts as blank, and so does text of spaces, line breaks or full-width spaces alone.
bool isBlank(QStringView text)
{
    for (QChar c : text) {
        if (!c.isSpace())
            return false;
    }
    return true;
}

// A tab is a control character too, so it is reported when it ends up inside a cell of a comma or
// semicolon file. Line breaks are let through because a prompt may have several lines.
bool isForbiddenControl(QChar c)
{
    return c.category() == QChar::Other_Control && c != u'\n' && c != u'\r';
}

QString codePointName(char32_t codePoint)
{
    // At least four hexadecimal digits in upper case: a tab gives U+0009.
    return u"U+"_s + QString::number(uint(codePoint), 16).toUpper().rightJustified(4, u'0');
}

// A cell as a problem shows it: its first characters on one line, a line
// break as ↵ and any other control character as its code point.
QString shown(QStringView value)
{
    QString text;
    int characters = 0;
    for (qsizetype i = 0; i < value.size(); ++i) {
        // Tested before a character is taken, so a value of exactly 30 characters is shown whole
        // and one of 31 ends in an ellipsis after its thirtieth.
        if (characters == kShownCharacters) {
            text.append(u'…');
            break;
        }
        // Counts source characters rather than what is written: a control character counts once
        // although its name takes six places, and a surrogate pair counts once too.
        ++characters;
        const QChar c = value[i];
        if (c == u'\n')
            text.append(u'↵');
        else if (isForbiddenControl(c))
            text.append(codePointName(c.unicode()));
        else if (c.isHighSurrogate() && i + 1 < value.size() && value[i + 1].isLowSurrogate())
            text.append(value.sliced(i++, 2));
        else
            text.append(c);
    }
    return text;
}

// One row of the file, split into its cells: line breaks inside a quoted cell
// are each one LF.
struct Record
{
    // Counted from 1 in rows of cells, not in lines of text: a quoted cell with line breaks in it
    // still belongs to one row, as in a spreadsheet.
    int row = 0;
    QStringList cells;
    // The cell in which the file ends inside quotes, -1 where it does not.
    qsizetype unclosedCell = -1;
};

// Splits text into rows and cells as RFC 4180 does, forgiving as a spreadsheet
// is: a quote inside an unquoted cell is a character of it, and rows may end
// in CR LF, LF or CR, mixed. Our own, on QString, rather than libcsv, which
// reads bytes with a one-byte separator: UTF-16 and Big5 would first have to
// be re-encoded, and every platform's build would need it built.
class RecordReader
{
public:
    // Keeps only a view, so the text must outlive the reader. Each reader has its own position,
    // which lets several go over the same text independently.
    RecordReader(QStringView text, QChar separator) : text_(text), separator_(separator) {}

    // Reads one row per call and returns false at the end of the text, leaving the record as it
    // was. A line break at the very end starts no further row, while an empty line in between
    // gives a row with one empty cell.
    bool next(Record &record)
    {
        const qsizetype end = text_.size();
        if (at_ >= end)
            return false;
        record.row = ++row_;
        record.cells.clear();
        record.unclosedCell = -1;
        QString cell;
        bool quoted = false;
        bool cellStart = true;
        while (at_ < end) {
            const QChar c = text_[at_++];
            if (quoted) {
                if (c == u'"') {
                    // A doubled quote inside quotes stands for one, so "a""b" in the file is read
                    // as a"b. Looking one character ahead tells it from the closing quote.
                    if (at_ < end && text_[at_] == u'"') {
                        cell.append(u'"');
                        ++at_;
                    } else {
                        // The cell goes on after its closing quote: whatever stands before the
                        // next separator is added to it as plain text, so "ab"c gives abc.
                        quoted = false;
                    }
                } else if (c == u'\r') {
                    // CR LF and a lone CR both become one LF, so later code has just one kind of
                    // line break to split prompts at.
                    cell.append(u'\n');
                    if (at_ < end && text_[at_] == u'\n')
                        ++at_;
                } else {
                    cell.append(c);
                }
            } else if (c == separator_) {
                // The exchange hands the text over and leaves a cell that is certainly empty for
                // the next column; a plain move would not promise that.
                record.cells.append(std::exchange(cell, QString()));
                cellStart = true;
            } else if (c == u'\n' || c == u'\r') {
                // CR LF has to be taken as one row end. Otherwise the LF would give an empty row
                // of its own and every later row number would be off.
                if (c == u'\r' && at_ < end && text_[at_] == u'\n')
                    ++at_;
                record.cells.append(std::move(cell));
                return true;
            } else if (c == u'"' && cellStart) {
                // A quote opens a quoted cell only as its very first character. After even one
                // space it is ordinary text, and separators then split the cell as usual.
                quoted = true;
                cellStart = false;
            } else {
                cell.append(c);
                cellStart = false;
            }
        }
        // Read before the last cell is appended, the size is exactly the index that cell will get.
        if (quoted)
            record.unclosedCell = record.cells.size();
        // Reached when the text ends without a line break. The last cell is added even if empty,
        // so a row ending in a separator keeps its final column.
        record.cells.append(std::move(cell));
        return true;
    }

private:
    QStringView text_;
    QChar separator_;
    qsizetype at_ = 0;
    int row_ = 0;
};

struct Decoded
{
    QString text;
    QString encoding;
};

// Half a surrogate pair is no character. Text holding one is treated as wrongly decoded, even
// where the decoder itself reported no error.
bool hasLoneSurrogate(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            return true;
    }
    return false;
}

std::optional<QString> decodeStrictly(QByteArrayView bytes, QStringConverter::Encoding encoding)
{
    // Stateless makes a sequence cut off at the end an error instead of something to be continued
    // in a later call. The other flag keeps a byte-order mark as a character; decode has already
    // removed the one that names the encoding.
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless |
                                         QStringConverter::Flag::ConvertInitialBom);
    QString text = decoder(bytes);
    if (decoder.hasError() || hasLoneSurrogate(text))
        return std::nullopt;
    return text;
}

// The encoding is decided on the whole file: a byte-order mark names it;
// without one, bytes that are UTF-8 throughout are UTF-8 (ASCII among them),
// else Big5 if the platform's converter takes them all.
std::optional<Decoded> decode(QByteArrayView bytes)
{
    struct Mark
    {
        QByteArrayView bytes;
        QStringConverter::Encoding encoding;
        QString name;
    };
    const std::array<Mark, 3> marks{{
        {"\xEF\xBB\xBF", QStringConverter::Utf8, u"UTF-8"_s},
        {"\xFF\xFE", QStringConverter::Utf16LE, u"UTF-16LE"_s},
        {"\xFE\xFF", QStringConverter::Utf16BE, u"UTF-16BE"_s},
    }};
    for (const Mark &mark : marks) {
        if (!bytes.startsWith(mark.bytes))
            continue;
        const QByteArrayView rest = bytes.sliced(mark.bytes.size());
        // UTF-16 units take two bytes, so an odd count means that the file is cut short or is not
        // UTF-16.
        if (mark.encoding != QStringConverter::Utf8 && rest.size() % 2 != 0)
            return std::nullopt;
        std::optional<QString> text = decodeStrictly(rest, mark.encoding);
        // A mark settles the matter: if the rest does not fit it, the file counts as unreadable
        // and no other encoding is tried.
        if (!text)
            return std::nullopt;
        return Decoded{std::move(*text), mark.name};
    }
    // UTF-8 has to come before Big5. Its byte patterns are strict, so other text seldom passes by
    // chance, whereas UTF-8 bytes could be taken for Big5 characters.
    if (std::optional<QString> text = decodeStrictly(bytes, QStringConverter::Utf8))
        return Decoded{std::move(*text), u"UTF-8"_s};
    if (std::optional<QString> text = decodeBig5(bytes))
        return Decoded{std::move(*text), u"Big5"_s};
    return std::nullopt;
}

// The header row as one separator reads it.
struct HeaderSearch
{
    // After a successful search this reader stands just behind the header, and SetChecker::read
    // goes on from there.
    RecordReader reader;
    Record header;
    int recognised = 0;
    bool found = false;
};

// Counts the cells whose names are known, a repeated name each time. The count only decides
// between separators; repeated columns are reported later by readHeader.
int recognisedColumns(const Record &record, bool &namesPrompt)
{
    int recognised = 0;
    namesPrompt = false;
    for (const QString &cell : record.cells) {
        const int field = fieldOfName(cell);
        if (field != Unknown)
            ++recognised;
        if (field == Prompt)
            namesPrompt = true;
    }
    return recognised;
}

// Looks for the header no further than the row lastRow, where another
// separator found one already.
void findHeader(HeaderSearch &search, int lastRow)
{
    // The row is compared before reading, so the search stops after lastRow itself. The header's
    // row starts at 0, and rows without a prompt column are simply passed over.
    while (search.header.row < lastRow && search.reader.next(search.header)) {
        bool namesPrompt = false;
        const int recognised = recognisedColumns(search.header, namesPrompt);
        if (namesPrompt) {
            search.recognised = recognised;
            search.found = true;
            return;
        }
    }
}

// The codes of an answer cell in their order, each once.
QStringList splitCodes(QStringView cell)
{
    QStringList codes;
    QSet<QString> seen;
    QString code;
    // Does nothing for an empty code, so a comma followed by a space, or a separator at either
    // end, adds no empty answer.
    auto finish = [&] {
        if (!code.isEmpty() && !seen.contains(code)) {
            seen.insert(code);
            codes.append(code);
        }
        code.clear();
    };
    for (QChar c : cell) {
        if (c == u',' || c == u'、' || c == u'，' || c.isSpace())
            finish();
        else
            code.append(c);
    }
    // The last code has no separator behind it and would be lost without this call.
    finish();
    return codes;
}

// Checks a set's rows one by one and gathers their riddles.
class SetChecker
{
public:
    // Keeps a reference to the caller's reading and writes its results there. A checker is meant
    // for one read(), since its counts and its set are not reset.
    explicit SetChecker(SetReading &reading) : reading_(reading) {}

    void read(QStringView text);

private:
    // Past kMaxProblems the file is full: its check stops.
    void add(SetProblem problem)
    {
        // The flag goes up only when one more problem than the limit arrives, so a file with
        // exactly kMaxProblems is still checked to its end.
        if (reading_.problems.size() >= kMaxProblems)
            full_ = true;
        else
            reading_.problems.append(std::move(problem));
    }
    void problem(int row, int field, const QString &value, const QString &chinese,
                 const QString &english)
    {
        add(SetProblem{row, nameOf(field), shown(value), chinese, english});
    }
    QString nameOf(int field) const
    {
        // Problems use the teacher's own heading where the column exists. A missing option column
        // gets its standard name: with 選項1 and 選項3 only, a gap is reported for 選項2. This needs
        // columnOf_ as readHeader fills it.
        if (columnOf_[field] >= 0)
            return header_.cells[columnOf_[field]].trimmed();
        if (field >= FirstOption && field <= LastOption)
            return optionColumnName(field - FirstOption + 1);
        return {};
    }
    QString cellOf(const Record &record, int field) const
    {
        // A missing column and a row too short to reach it both give an empty string, so callers
        // treat them like an empty cell.
        const qsizetype column = columnOf_[field];
        return column >= 0 && column < record.cells.size() ? record.cells[column] : QString();
    }
    QString columnName(qsizetype column) const
    {
        // Beyond the header there is no name to show, so the column is given by its number,
        // counted from 1.
        return column < headerWidth_ ? header_.cells[column].trimmed()
                                     : u"第 %1 欄"_s.arg(column + 1);
    }

    void readHeader();
    void readRow(const Record &record);
    bool cellsAreSound(const Record &record);
    void countPlayers();

    SetReading &reading_;
    // Collected here and moved to the reading only at the end, so that no partial set can leave
    // the checker.
    QuestionSet set_;
    Record header_;
    // The header's columns up to its last named one.
    qsizetype headerWidth_ = 0;
    // Maps each Field to its column, or to -1 if the header lacks it. The zeros it starts with
    // would all mean the first column, so readHeader must run before any lookup.
    std::array<qsizetype, FieldCount> columnOf_{};
    // These count every riddle meant for a player, including faulty ones and those past the limit,
    // so they can exceed the sizes of the lists in set_.
    int riddlesOne_ = 0;
    int riddlesTwo_ = 0;
    bool full_ = false;
};

void SetChecker::read(QStringView text)
{
    std::array<HeaderSearch, 3> searches{{
        {RecordReader(text, u','), {}, 0, false},
        {RecordReader(text, u';'), {}, 0, false},
        {RecordReader(text, u'\t'), {}, 0, false},
    }};
    HeaderSearch *best = nullptr;
    for (HeaderSearch &search : searches) {
        // Once one separator has found a header, the others look no further than that row, since a
        // later header could not win.
        findHeader(search, best ? best->header.row : std::numeric_limits<int>::max());
        // The earliest header wins, then the one with more known columns. Take "Question - max 120
        // characters;Answer 1;Correct answer(s)": read with commas it is one cell, cut at the dash
        // to a single known name, but semicolons give three and win. On an equal count the
        // separator listed first stays.
        if (search.found &&
            (!best || search.header.row < best->header.row ||
             (search.header.row == best->header.row && search.recognised > best->recognised)))
            best = &search;
    }
    if (!best) {
        add(SetProblem{0,
                       {},
                       {},
                       u"找不到「題目」欄。標題列要有一格寫「題目」（也可寫 prompt、Question 或 "
                       "Question Text），下面每一列一題；標題列上面的說明列不會讀。"_s,
                       u"there is no column \"題目\": the header row needs a cell \"題目\" (or "
                       "\"prompt\", \"Question\", \"Question Text\"), with one riddle a row "
                       "below it; rows above the header are not read."_s});
        return;
    }
    header_ = std::move(best->header);
    readHeader();

    Record record;
    // The same reader continues, so the first row read here is the one below the header and row
    // numbers still count from the top of the file.
    while (!full_ && best->reader.next(record))
        readRow(record);
    // Appended directly, because add() would drop it now that the list is full. The players are
    // not counted either, as the remaining rows were never read.
    if (full_) {
        reading_.problems.append(
            SetProblem{0,
                       {},
                       {},
                       u"問題超過 %1 個，第 %2 列以後沒有再檢查。請先改好這些，再檢查一次。"_s
                           .arg(kMaxProblems)
                           .arg(record.row),
                       u"more than %1 problems: the rows from %2 on were not checked; mend these "
                       "first, then check again."_s.arg(kMaxProblems)
                           .arg(record.row)});
        return;
    }
    countPlayers();
    // Any problem at all keeps the set back, so a reading has either a complete set or problems to
    // show.
    if (reading_.problems.isEmpty())
        reading_.set = std::move(set_);
}

void SetChecker::readHeader()
{
    // Minus one marks every field as missing until its heading turns up.
    columnOf_.fill(-1);
    for (qsizetype column = 0; column < header_.cells.size(); ++column) {
        const QString &name = header_.cells[column];
        if (isBlank(name))
            continue;
        // Moved on for any named column, known or not, but not for blank ones: "題目,,答案,," gives a
        // width of 3. Text to the right of that width is reported row by row.
        headerWidth_ = column + 1;
        const int field = fieldOfName(name);
        if (field == Unknown) {
            // Surplus warnings are dropped without setting full_, so a very wide header does not
            // stop the rows from being checked.
            if (reading_.warnings.size() >= kMaxProblems)
                continue;
            reading_.warnings.append(SetProblem{
                header_.row,
                name.trimmed(),
                {},
                u"這一欄的標題不認得，這一欄不會用到。認得的標題有：題目、選項1 到 選項9、答案、"
                "答對說明、答錯說明、玩家。"_s,
                u"this column's name is not one the game knows, so the column is not used; "
                "the names it knows are 題目, 選項1 to 選項9, 答案, 答對說明, 答錯說明 and 玩家."_s});
            continue;
        }
        // The first column of a kind keeps its place and the repeat is reported, so the rows are
        // read from one column consistently.
        if (columnOf_[field] >= 0) {
            add(SetProblem{header_.row,
                           name.trimmed(),
                           {},
                           u"這一欄和「%1」欄是同一種欄，只能留一欄。請刪掉或改名其中一欄。"_s.arg(
                               nameOf(field)),
                           u"this column and the column \"%1\" hold the same thing; keep only "
                           "one of them (delete or rename the other)."_s.arg(nameOf(field))});
            continue;
        }
        columnOf_[field] = column;
    }
    // Reported once for the whole file. readRow skips its answer checks when the column is
    // missing, so the rows do not repeat it.
    if (columnOf_[Answer] < 0)
        add(SetProblem{header_.row,
                       {},
                       {},
                       u"標題列沒有「答案」欄。請加一欄「答案」（也可寫 answer、Correct Answer 或 "
                       "Correct answer(s)），填上每一題的答案。"_s,
                       u"the header row has no column \"答案\": add one (or \"answer\", \"Correct "
                       "Answer\", \"Correct answer(s)\") holding each riddle's answer."_s});
}

// The cells themselves: an unclosed quote, control characters, cells to the
// right of the header's last column. False where the row has such a problem.
bool SetChecker::cellsAreSound(const Record &record)
{
    bool sound = true;
    for (qsizetype column = 0; column < record.cells.size(); ++column) {
        const QString &cell = record.cells[column];
        // Zero within the header's width, where the name identifies the column; beyond it the
        // number counted from 1, which describe then prefers to the name.
        const int columnNumber = column < headerWidth_ ? 0 : int(column + 1);
        if (column == record.unclosedCell) {
            sound = false;
            add(SetProblem{
                record.row, columnName(column), shown(cell),
                u"這一格的引號「\"」開了沒有關，檔案後面的內容全都算進這一格。請在這一格"
                "結尾補上「\"」，或刪掉開頭的「\"」。"_s,
                u"the quote (\") that opens this cell is never closed, so the rest of "
                "the file falls into it; add the closing quote or remove the opening one."_s,
                columnNumber});
        }
        for (QChar c : cell) {
            if (isForbiddenControl(c)) {
                sound = false;
                add(SetProblem{record.row, columnName(column), shown(cell),
                               u"「%1」裡有控制字元 %2，它不是文字。請刪掉它（常是從別的程式複製"
                               "過來的）。"_s.arg(shown(cell), codePointName(c.unicode())),
                               u"\"%1\" holds the control character %2, which is not text; delete "
                               "it (it often comes along when copying from another program)."_s.arg(
                                   shown(cell), codePointName(c.unicode())),
                               columnNumber});
                // One problem per cell is enough, or a cell full of control characters would use
                // up the limit alone.
                break;
            }
        }
    }
    for (qsizetype column = headerWidth_; column < record.cells.size(); ++column) {
        // Blank cells to the right are harmless, as spreadsheets often write extra separators at
        // the end of a row.
        if (isBlank(record.cells[column]))
            continue;
        sound = false;
        const QString value = shown(record.cells[column]);
        // The cell's text is filled in last, so a percent sign followed by a digit in it is not
        // taken for a place still to be filled.
        add(SetProblem{
            record.row, columnName(column), value,
            u"標題列只有 %1 欄，這一列的第 %2 欄卻有「%3」。請替這一欄加上標題，或把它移到"
            "該在的欄（格子裡的逗號要用引號括起來）。"_s.arg(headerWidth_)
                .arg(column + 1)
                .arg(value),
            u"the header row has %1 columns, but this row has \"%3\" in column %2; "
            "give that column a name or move the text where it belongs (a comma "
            "inside a cell needs quotes around the cell)."_s.arg(headerWidth_)
                .arg(column + 1)
                .arg(value),
            int(column + 1)});
        // Only the first stray cell is reported: one unquoted comma shifts all the cells after it,
        // and they share that cause.
        break;
    }
    return sound;
}

// A right reply's default text is 答對了！, a wrong one's 答錯了！ with the
// right answer: the numbered option, or the code in 「」.
void SetChecker::readRow(const Record &record)
{
    // A row with an unclosed quote is never passed over as blank, even if it looks empty, because
    // the rest of the file may have gone into it.
    bool blank = record.unclosedCell < 0;
    for (qsizetype column = 0; blank && column < record.cells.size(); ++column) {
        // Columns the game does not use are ignored here, but those beyond the header count, so
        // that stray text there still gets reported. Missing fields hold -1 and match no column.
        const bool known = column >= headerWidth_ ||
                           std::find(columnOf_.begin(), columnOf_.end(), column) != columnOf_.end();
        if (known && !isBlank(record.cells[column]))
            blank = false;
    }
    // Wholly empty rows, and the numbered empty rows of other tools'
    // templates (only a "Question #" filled), are no riddles.
    if (blank)
        return;

    const int row = record.row;
    // The checks below run even if this one fails, so a teacher sees all kinds of problems of the
    // row at once.
    bool sound = cellsAreSound(record);

    QuestionEntry entry;
    const QString prompt = cellOf(record, Prompt);
    if (isBlank(prompt)) {
        sound = false;
        problem(row, Prompt, {}, u"題目是空的。請填上題目，或刪掉這一整列。"_s,
                u"the riddle is empty; write it, or delete the whole row."_s);
    } else {
        entry.promptLines = prompt.split(u'\n');
        // Drops line breaks typed after the text: "a\nb\n" splits into three parts and keeps two.
        // Blank lines between others remain.
        while (entry.promptLines.size() > 1 && isBlank(entry.promptLines.last()))
            entry.promptLines.removeLast();
    }

    std::array<QString, kMaxOptions> options;
    int optionCount = 0;
    int firstGap = 0;
    bool gapSeen = false;
    QString optionsLine;
    for (int number = 1; number <= kMaxOptions; ++number) {
        options[number - 1] = cellOf(record, FirstOption + number - 1).trimmed();
        if (options[number - 1].isEmpty()) {
            // Remembers the first empty option without complaint, since unused options at the end
            // are normal. It becomes a gap only when a later one is filled: with 1, 2 and 4
            // filled, option 3 is reported when the loop reaches 4.
            if (firstGap == 0)
                firstGap = number;
            continue;
        }
        if (firstGap != 0 && !gapSeen) {
            sound = false;
            gapSeen = true;
            problem(
                row, FirstOption + firstGap - 1, {},
                u"這個選項是空的，後面的「%1」卻有內容。選項要從 1 號起連著填，不留空格。"_s.arg(
                    nameOf(FirstOption + number - 1)),
                u"this option is empty while \"%1\" after it is not; fill the options from "
                "number 1 on without a gap."_s.arg(nameOf(FirstOption + number - 1)));
        }
        ++optionCount;
        // Builds "(1)甲(2)乙", one line for all options, which becomes the last prompt line as in
        // the built-in banks.
        optionsLine += u'(' + QString::number(number) + u')' + options[number - 1];
    }
    if (optionCount > 0)
        entry.promptLines.append(optionsLine);

    if (columnOf_[Answer] >= 0) {
        const QString answer = cellOf(record, Answer);
        entry.answerCodes = splitCodes(answer);
        if (entry.answerCodes.isEmpty()) {
            sound = false;
            problem(row, Answer, {},
                    u"答案是空的。請填上答案（有選項時填選項的號碼；幾個答案都算對時，用逗號或空白"
                    "隔開）。"_s,
                    u"the answer is empty; write it (the option's number where the row has "
                    "options; several right answers separated by commas or spaces)."_s);
        }
        for (const QString &code : std::as_const(entry.answerCodes)) {
            // Without options the answer is text to be typed, so any code will do.
            if (optionCount == 0)
                break;
            // Only ASCII digits pass. A full-width １ is refused because accepts() compares
            // exactly, and a player typing 1 would never match it.
            bool isNumber = code.size() == 1 && code[0] >= u'1' && code[0] <= u'9';
            // Looks at the option itself and not at the count, so a number that points into a gap
            // is refused as well.
            if (isNumber && !options[code[0].unicode() - u'1'].isEmpty())
                continue;
            sound = false;
            problem(row, Answer, code,
                    u"「%1」不是這一列選項的號碼（這一列有 %2 個選項）。請填 1 到 %2。"_s
                        .arg(shown(code))
                        .arg(optionCount),
                    u"\"%1\" is not the number of one of this row's options (it has %2); "
                    "write 1 to %2."_s.arg(shown(code))
                        .arg(optionCount));
            break;
        }
    }

    const QString player = cellOf(record, Player).trimmed();
    bool forOne = true;
    bool forTwo = true;
    // An empty cell or a missing column leaves both flags set, and the riddle goes to both
    // players. Full-width digits are fine here because the value is only read, never compared with
    // a reply.
    if (player == u"1" || player == u"１") {
        forTwo = false;
    } else if (player == u"2" || player == u"２") {
        forOne = false;
    } else if (!player.isEmpty()) {
        sound = false;
        // Counts for neither player, since it is unclear whose riddle it is.
        forOne = forTwo = false;
        problem(row, Player, player,
                u"「%1」不是玩家的號碼。請填 1 或 2，或留空（兩位玩家都會抽到這一題）。"_s.arg(
                    shown(player)),
                u"\"%1\" is not a player's number; write 1 or 2, or leave it empty (then both "
                "players may draw the riddle)."_s.arg(shown(player)));
    }
    // Counted before faulty rows are left out. Otherwise a player whose riddles all have mistakes
    // would also be reported as having none.
    riddlesOne_ += forOne ? 1 : 0;
    riddlesTwo_ += forTwo ? 1 : 0;
    // After the first problem anywhere the set will be discarded, so later rows are only checked.
    // It also means that below this point every code of a row with options is a valid option
    // number, which the index further down relies on.
    if (!sound || !reading_.problems.isEmpty())
        return;

    entry.rightExplanation = cellOf(record, Right);
    entry.wrongExplanation = cellOf(record, Wrong);
    // This has to run before the right text gets its default. In the other order an empty pair
    // would give a wrong reply the praise of a right one.
    if (isBlank(entry.wrongExplanation) && !isBlank(entry.rightExplanation)) {
        entry.wrongExplanation = entry.rightExplanation;
    } else if (isBlank(entry.wrongExplanation)) {
        QStringList answers;
        // With options 2 and 3 both right, the text ends in "(2)乙、(3)丙。"; a typed answer appears
        // in brackets as 「code」.
        for (const QString &code : std::as_const(entry.answerCodes)) {
            if (optionCount > 0)
                answers.append(u'(' + code + u')' + options[code.toInt() - 1]);
            else
                answers.append(u'「' + code + u'」');
        }
        entry.wrongExplanation = u"答錯了！正確答案是"_s + answers.join(u'、') + u'。';
    }
    if (isBlank(entry.rightExplanation))
        entry.rightExplanation = kDefaultRight;

    // Riddles past the limit are not kept, but they were counted above, so countPlayers can still
    // say how many are too many.
    if (forOne && set_.playerOne.size() < std::size_t(kMaxRiddlesPerPlayer))
        set_.playerOne.push_back(entry);
    // The last use of the entry may move it; the copy for player one must come first.
    if (forTwo && set_.playerTwo.size() < std::size_t(kMaxRiddlesPerPlayer))
        set_.playerTwo.push_back(std::move(entry));
}

// Needs all rows to have been read. Its problems concern the file as a whole, so they carry row 0.
void SetChecker::countPlayers()
{
    const QString column = columnOf_[Player] >= 0 ? nameOf(Player) : u"玩家"_s;
    for (int player = 1; player <= 2; ++player) {
        const int riddles = player == 1 ? riddlesOne_ : riddlesTwo_;
        if (riddles == 0)
            add(SetProblem{
                0,
                column,
                {},
                u"玩家 %1 一題也沒有。請給每位玩家至少一題（「玩家」欄留空的題目兩位玩家都會"
                "抽到）。"_s.arg(player),
                u"player %1 has no riddle at all; give each player one at least (a riddle "
                "with an empty \"玩家\" cell is for both)."_s.arg(player)});
        // With a limit of 99, 105 riddles are reported with the advice to delete 6.
        if (riddles > kMaxRiddlesPerPlayer)
            add(SetProblem{
                0, column, QString::number(riddles),
                u"玩家 %1 有 %2 題，最多只能有 %3 題（抽題抽不到第 %3 題以後的）。請刪掉 %4 題。"_s
                    .arg(player)
                    .arg(riddles)
                    .arg(kMaxRiddlesPerPlayer)
                    .arg(riddles - kMaxRiddlesPerPlayer),
                u"player %1 has %2 riddles, at most %3 are allowed (no draw reaches the rest); "
                "delete %4."_s.arg(player)
                    .arg(riddles)
                    .arg(kMaxRiddlesPerPlayer)
                    .arg(riddles - kMaxRiddlesPerPlayer)});
    }
}

const QString kSaveAdvice =
    u"請另存成「CSV UTF-8」：Excel 選 檔案 > 另存新檔 > 「CSV UTF-8 (逗號分隔) (*.csv)」；"
    "LibreOffice 選 另存新檔 >「文字 CSV」，字元集選 Unicode (UTF-8)。"_s;
const QString kSaveAdviceInEnglish =
    u"save it as \"CSV UTF-8\": in Excel File > Save As > \"CSV UTF-8 (Comma delimited) "
    "(*.csv)\"; in LibreOffice Save As > \"Text CSV\" with the character set Unicode (UTF-8)."_s;

// Writes one line per problem, each starting with the note and the place if there is one, such as
// "row 5, column 7: ". Row 0 and an empty column are left out, so a problem of the whole file has
// no place. An empty list gives an empty string.
QString describe(const QList<SetProblem> &problems, bool english, const QString &note)
{
    QStringList lines;
    for (qsizetype i = 0; i < problems.size() && i < kProblemsShown; ++i) {
        const SetProblem &problem = problems[i];
        QString where;
        if (english) {
            if (problem.row > 0)
                where = u"row %1"_s.arg(problem.row);
            if (problem.columnNumber > 0)
                where +=
                    (where.isEmpty() ? u""_s : u", "_s) + u"column %1"_s.arg(problem.columnNumber);
            else if (!problem.column.isEmpty())
                where += (where.isEmpty() ? u""_s : u", "_s) +
                         u"column \"%1\""_s.arg(shown(problem.column));
            lines.append(note + (where.isEmpty() ? QString() : where + u": "_s) + problem.english);
        } else {
            if (problem.row > 0)
                where = u"第 %1 列"_s.arg(problem.row);
            if (problem.columnNumber > 0)
                where += u"第 %1 欄"_s.arg(problem.columnNumber);
            else if (!problem.column.isEmpty())
                where += u"「%1」欄"_s.arg(shown(problem.column));
            lines.append(note + (where.isEmpty() ? QString() : where + u'：') + problem.chinese);
        }
    }
    // Everything past kProblemsShown is summed up in one line, so the text stays short enough to
    // read whatever the file holds.
    if (problems.size() > kProblemsShown) {
        const qsizetype more = problems.size() - kProblemsShown;
        lines.append(english ? u"and %1 more problems"_s.arg(more)
                             : u"另有 %1 個問題未列出。"_s.arg(more));
    }
    return lines.join(u'\n');
}

QString describeReading(const SetReading &reading, bool english)
{
    const QString problems = describe(reading.problems, english, {});
    const QString warnings =
        describe(reading.warnings, english, english ? u"note: "_s : u"注意："_s);
    // The line break goes in only between two non-empty parts, so a lone list gets no empty line
    // before or after it.
    if (problems.isEmpty() || warnings.isEmpty())
        return problems + warnings;
    return problems + u'\n' + warnings;
}

// A cell of the template, quoted where a spreadsheet would need it.
QString csvCell(const QString &text)
{
    // Text with white space at either end is quoted too, so that a spreadsheet does not trim it.
    // An empty cell stays empty.
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n') &&
        !text.contains(u'\r') && text.trimmed() == text)
        return text;
    QString quoted = text;
    // Doubling the quotes is what RecordReader::next undoes, so the text comes back unchanged.
    quoted.replace(u'"', u"\"\""_s);
    return u'"' + quoted + u'"';
}

// The four options of a riddle whose last prompt line is exactly what the
// option columns make of them, and whose codes are all their numbers.
std::optional<QStringList> optionsOf(const QuestionEntry &entry)
{
    // The template removes the options line from the prompt, so another line has to be left to
    // serve as the riddle.
    if (entry.promptLines.size() < 2)
        return std::nullopt;
    const QString &line = entry.promptLines.last();
    QStringList options;
    qsizetype from = 0;
    for (int number = 1; number <= 4; ++number) {
        const QString mark = u'(' + QString::number(number) + u')';
        // The number must stand exactly where the previous option ended. Bank 1's dotted riddles
        // fail here, and so does its 37th, whose last line begins with (3); their options stay in
        // the prompt and the answer is written as text to type.
        if (line.indexOf(mark, from) != from)
            return std::nullopt;
        from += mark.size();
        const qsizetype next = number < 4
                                   ? line.indexOf(u'(' + QString::number(number + 1) + u')', from)
                                   : line.size();
        if (next < 0)
            return std::nullopt;
        options.append(line.mid(from, next - from));
        from = next;
    }
    QString rebuilt;
    for (int number = 1; number <= 4; ++number) {
        // An empty option would be read back as a gap, and outer spaces would be trimmed, so
        // neither could return as it was.
        if (options[number - 1].isEmpty() || options[number - 1].trimmed() != options[number - 1])
            return std::nullopt;
        rebuilt += u'(' + QString::number(number) + u')' + options[number - 1];
    }
    if (rebuilt != line)
        return std::nullopt;
    for (const QString &code : entry.answerCodes) {
        if (code != u"1" && code != u"2" && code != u"3" && code != u"4")
            return std::nullopt;
    }
    return options;
}

} // namespace

const std::vector<QuestionEntry> &QuestionSet::riddlesOf(int player) const
{
    // Any player other than 1 gets player two's list.
    return player == 1 ? playerOne : playerTwo;
}

const QuestionEntry *QuestionSet::entry(int player, int number) const
{
    const std::vector<QuestionEntry> &riddles = riddlesOf(player);
    // The lower bound is tested first, because a negative number cast to an unsigned type would
    // turn into a huge one. The pointer returned below is good only while this set exists and its
    // lists do not change.
    if (number < 1 || std::size_t(number) > riddles.size())
        return nullptr;
    return &riddles[std::size_t(number) - 1];
}

std::int16_t QuestionSet::divisor(int player) const
{
    // One more than the number of riddles: 54 give 55, and an empty list gives 1 rather than zero.
    // readRow's limit on each list keeps the value of a set read here small.
    return std::int16_t(riddlesOf(player).size() + 1);
}

SetReading readQuestionSet(QByteArrayView bytes)
{
    // Tested before decoding, so the size of the work and of the memory used is bounded from the
    // start.
    if (bytes.size() > kMaxSetBytes) {
        return unreadableSet(
            u"檔案有 %1 位元組，超過上限 %2 位元組（1 MiB）。99 + 99 題用不到這麼大；請刪掉"
            "用不到的列、欄和圖片，另存成 CSV 再試一次。"_s.arg(bytes.size())
                .arg(kMaxSetBytes),
            u"the file has %1 bytes, more than the limit of %2 (1 MiB), far more than 99 + 99 "
            "riddles need; delete unused rows and columns and save it as CSV again."_s
                .arg(bytes.size())
                .arg(kMaxSetBytes));
    }
    if (bytes.isEmpty())
        return unreadableSet(u"檔案是空的。請在試算表裡填好題目，另存成 CSV 再試一次。"_s,
                             u"the file is empty; fill in the riddles in a spreadsheet and save "
                             "it as CSV again."_s);
    std::optional<Decoded> decoded = decode(bytes);
    if (!decoded)
        return unreadableSet(
            u"檔案的文字編碼認不出來（不是 UTF-8、有位元組順序記號的 UTF-16，也不是 "
            "Big5）。"_s +
                kSaveAdvice,
            u"the file's text encoding is none of UTF-8, UTF-16 with a "
            "byte-order mark and Big5; "_s +
                kSaveAdviceInEnglish);
    SetReading reading;
    reading.encoding = decoded->encoding;
    // Differs from an empty file in that the bytes could be decoded, so the encoding is still
    // reported.
    if (isBlank(decoded->text)) {
        reading.problems.append(SetProblem{
            0,
            {},
            {},
            u"檔案裡沒有文字。請在試算表裡填好題目，另存成 CSV 再試一次。"_s,
            u"the file holds no text; fill in the riddles in a spreadsheet and save it as CSV "
            "again."_s});
        return reading;
    }
    // The checker lives for this one statement and leaves its results in the reading it was given.
    SetChecker(reading).read(decoded->text);
    return reading;
}

// For a failure that concerns the whole file: a single problem without row or column, and no set.
SetReading unreadableSet(const QString &chinese, const QString &english)
{
    SetReading reading;
    reading.problems.append(SetProblem{0, {}, {}, chinese, english});
    return reading;
}

QString describeProblems(const SetReading &reading)
{
    return describeReading(reading, false);
}

QString describeProblemsInEnglish(const SetReading &reading)
{
    return describeReading(reading, true);
}

// Two rows of advice above the header (their cells name no column, so the
// reader passes over them), then bank 1 for player 1 and bank 2 for player 2.
QByteArray questionSetTemplate()
{
    // The order here must match that of the cells written for each riddle below, and each name
    // must be one that knownNames holds. Four option columns are enough for the built-in riddles.
    const QStringList header{u"題目"_s, u"選項1"_s,    u"選項2"_s,    u"選項3"_s, u"選項4"_s,
                             u"答案"_s, u"答對說明"_s, u"答錯說明"_s, u"玩家"_s};
    QString text;
    auto writeRow = [&text](const QStringList &cells) {
        QStringList quoted;
        for (const QString &cell : cells)
            quoted.append(csvCell(cell));
        text += quoted.join(u',') + u"\r\n"_s;
    };
    writeRow({u"Pelmora 題庫範本：一列一題。必填「題目」與「答案」；有選項時答案填選項的號碼，"
              "幾個答案都算對時用逗號隔開；沒有選項時答案就是要打的字。"_s});
    writeRow({u"「答錯說明」空白時與「答對說明」相同；「玩家」填 1 或 2，空白是兩位玩家都抽得到。"
              "每位玩家 1 到 99 題。存檔請選「CSV UTF-8」。"_s});
    writeRow(header);
    for (int player = 1; player <= 2; ++player) {
        for (int number = 1; number <= lastReachableEntry(player); ++number) {
            // Never null, because the loop stays within lastReachableEntry, the same bound that
            // lookupEntry checks.
            const QuestionEntry &entry = *lookupEntry(player, number);
            QStringList promptLines = entry.promptLines;
            // Four empty cells keep the later columns in place for a riddle whose options cannot
            // be split.
            QStringList options(4);
            if (std::optional<QStringList> found = optionsOf(entry)) {
                options = *found;
                promptLines.removeLast();
            }
            // Equal texts are written once; on reading, the empty cell takes the right reply's
            // text again.
            const QString wrong = entry.wrongExplanation == entry.rightExplanation
                                      ? QString()
                                      : entry.wrongExplanation;
            writeRow(QStringList{promptLines.join(u'\n')} + options +
                     QStringList{entry.answerCodes.join(u','), entry.rightExplanation, wrong,
                                 QString::number(player)});
        }
    }
    // The byte-order mark lets Excel recognise the file as UTF-8, and decode accepts it as such
    // when the file comes back.
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

// Passing null takes the current set out of play. The old set is destroyed when its last owner
// lets go, so pointers taken from it earlier are good only while someone else still shares it.
void setQuestionsInPlay(std::shared_ptr<const QuestionSet> set)
{
    setInPlay() = std::move(set);
}

// Null until a set has been put in play. The caller does not become an owner and should not keep
// the pointer across a change of set.
const QuestionSet *questionsInPlay()
{
    return setInPlay().get();
}

} // namespace race
