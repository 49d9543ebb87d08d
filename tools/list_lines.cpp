#include "tools/list_lines.h"

#include "quiz/errors.h"
#include "quiz/utf8_text.h"
#include "quiz/visible_text.h"
#include "tools/file_errors.h"

#include <algorithm>
#include <cstdio>
#include <tuple>
#include <utility>

namespace bilder {

namespace utf8 = quiz::utf8;

std::string Describe(const TProblem& problem) {
    std::string out = quiz::VisibleText(problem.file);
    if (problem.line)
        out += ", Zeile " + std::to_string(problem.line);
    if (problem.column)
        out += ", Spalte " + std::to_string(problem.column);
    return out + ": " + problem.text;
}

std::size_t CharCount(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < text.size(); pos += utf8::CharAt(text, pos).length)
        ++count;
    return count;
}

std::string ListLine(const quiz::TKnolli& vegetable) {
    auto padded = [](const std::string& field) {
        const std::size_t length = CharCount(field);
        return field +
               std::string(length < quiz::kFieldWidth ? quiz::kFieldWidth - length : 0, ' ');
    };
    return padded(vegetable.Name) + padded(vegetable.AltName) + std::to_string(vegetable.Group);
}

// A quoted piece as the adult can see it: control characters written out,
// a very long piece cut short.
std::string Quoted(std::string_view text) {
    constexpr std::size_t kShown = 60;
    const std::size_t cut = utf8::Advance(text, 0, kShown);
    return "»" + quiz::VisibleText(text.substr(0, cut)) + (cut < text.size() ? "…" : "") + "«";
}

namespace {

constexpr const char* kListName = "didirur.txt";
constexpr const char* kLayoutHint = " Der Name beginnt in Spalte 1, der zweite Name in Spalte 21, "
                                    "die Gruppenziffer steht in Spalte 41.";

// The trimmed line as characters, so that columns are plain indices. Only
// the first characters are kept, as many as the diagnoses look at; of the
// rest, however long the line, only what they ask for: the number of
// characters, the last two, the first tab and the first broken byte, and
// the first pieces between runs of blanks.
struct TSegment {
    std::size_t first, last; // character indices, inclusive
    std::size_t begin, end;  // byte offsets
};

struct TLine {
    static constexpr std::size_t kKept = 2 * quiz::kGroupColumn;
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    std::string_view text;
    std::vector<utf8::Char> chars; // the first kKept characters
    std::vector<std::size_t> offsets;
    std::size_t count = 0;
    utf8::Char tail[2] = {}; // the last two characters, the last one first
    std::size_t firstTab = kNone;
    std::size_t firstBroken = kNone; // character index
    std::size_t firstBrokenByte = 0; // its offset
    // Pieces of text separated by two or more blanks: a single blank belongs
    // to a name ("Rote Bete"), a longer run separates the columns. The first
    // three are kept; `segmentCount` stops counting at four.
    std::vector<TSegment> segments;
    std::size_t segmentCount = 0;

    explicit TLine(std::string_view t) : text(t) {
        std::size_t blanks = 2;
        for (std::size_t pos = 0; pos < text.size(); ++count) {
            const utf8::Char c = utf8::CharAt(text, pos);
            if (count < kKept) {
                chars.push_back(c);
                offsets.push_back(pos);
            }
            tail[1] = tail[0];
            tail[0] = c;
            if (firstTab == kNone && c.code == '\t')
                firstTab = count;
            if (firstBroken == kNone && !c.wellFormed)
                firstBroken = count, firstBrokenByte = pos;
            if (Blank(c)) {
                ++blanks;
            } else {
                if (blanks >= 2 || segmentCount == 0) {
                    if (segmentCount < 4)
                        ++segmentCount;
                    if (segments.size() < 3)
                        segments.push_back({count, count, pos, pos + c.length});
                } else if (segmentCount == segments.size()) {
                    segments.back().last = count;
                    segments.back().end = pos + c.length;
                }
                blanks = 0;
            }
            pos += c.length;
        }
    }
    static bool Blank(const utf8::Char& c) { return c.code == ' ' || c.code == '\t'; }
    // Only for the kept characters and the last two.
    const utf8::Char& At(std::size_t i) const {
        return i < chars.size() ? chars[i] : tail[count - 1 - i];
    }
    std::size_t size() const { return count; }
    bool IsBlank(std::size_t i) const { return Blank(At(i)); }
    bool IsDigit(std::size_t i) const {
        return At(i).wellFormed && At(i).code >= '0' && At(i).code <= '9';
    }
    // From a kept character to a kept one or to the end of the line.
    std::string_view Piece(std::size_t from, std::size_t to) const {
        const std::size_t begin = from < offsets.size() ? offsets[from] : text.size();
        const std::size_t end = to < offsets.size() ? offsets[to] : text.size();
        return text.substr(begin, end - begin);
    }
    std::string_view Piece(const TSegment& segment) const {
        return text.substr(segment.begin, segment.end - segment.begin);
    }
};

std::string Shift(std::size_t by, bool left) {
    return std::to_string(by) + " Zeichen zu weit " + (left ? "links" : "rechts");
}

// Explains why the character the loader takes as the group digit is none.
std::string GroupDigitDiagnosis(const TLine& line, std::size_t lead) {
    const std::size_t want = quiz::kGroupColumn; // in trimmed columns
    const std::size_t n = line.size();
    const std::string leadNote =
        lead
            ? " Die " + std::to_string(lead) +
                  " Leerzeichen am Zeilenanfang zählen nicht mit: die Spalten zählen ab dem ersten "
                  "sichtbaren Zeichen (hier Spalte " +
                  std::to_string(lead + 1) + ")."
            : "";
    // A digit standing alone at the end is the group digit in the wrong
    // place; one that ends a name ("Rübe 2") is not.
    if (n > 1 && line.IsDigit(n - 1) && line.IsBlank(n - 2)) {
        const std::size_t at = n; // column of the last character, counted after trimming
        if (lead && lead + at == want)
            return "Hier erwartet das Quiz die Gruppenziffer, doch sie steht in Spalte " +
                   std::to_string(want) + ", weil die Zeile mit " + std::to_string(lead) +
                   " Leerzeichen beginnt. Leerzeichen am Zeilenanfang zählen nicht mit: die "
                   "Spalten zählen "
                   "ab dem ersten sichtbaren Zeichen, also ist alles um " +
                   std::to_string(lead) +
                   " Zeichen verschoben. Bitte die Leerzeichen vor dem Namen löschen und den Namen "
                   "hinten mit Leerzeichen auffüllen." +
                   kLayoutHint;
        std::string text = "Hier erwartet das Quiz die Gruppenziffer, doch sie steht in Spalte " +
                           std::to_string(lead + at) + ", " +
                           (at < want ? Shift(want - at, true) : Shift(at - want, false)) + ".";
        const std::vector<TSegment>& segments = line.segments;
        if (line.segmentCount >= 1 && segments[0].last + 1 > quiz::kFieldWidth)
            text += " Der Name " + Quoted(line.Piece(segments[0])) + " ist länger als 20 Zeichen.";
        else if (line.segmentCount == 3) {
            const TSegment& alt = segments[1];
            const std::size_t altColumn = alt.first + 1;
            const std::string_view altName = line.Piece(alt);
            if (altColumn != quiz::kAltNameColumn)
                text += " Der zweite Name " + Quoted(altName) + " beginnt in Spalte " +
                        std::to_string(lead + altColumn) + " statt in Spalte " +
                        std::to_string(lead + quiz::kAltNameColumn) + ".";
            else
                text += " Nach dem zweiten Namen " + Quoted(altName) + " stehen zu " +
                        (at < want ? "wenige" : "viele") + " Leerzeichen.";
        } else if (line.segmentCount == 2) {
            text += std::string(" Nach dem Namen stehen zu ") + (at < want ? "wenige" : "viele") +
                    " Leerzeichen.";
        }
        return text + leadNote + kLayoutHint;
    }
    if (n < want)
        return "Die Gruppenziffer (1, 2 oder 3) fehlt: die Zeile endet schon in Spalte " +
               std::to_string(lead + n) + "." + leadNote + kLayoutHint;
    return "Hier erwartet das Quiz die Gruppenziffer (1, 2 oder 3), doch hier steht " +
           Quoted(line.Piece(want - 1, want)) + "." + leadNote + kLayoutHint;
}

// A tab is legal in a line the loader reads, but where the columns do not
// fit it is a likely cause: editors show it wider than the one character it is.
std::string TabNote(const TLine& line, std::size_t lead) {
    if (line.firstTab == TLine::kNone)
        return "";
    return " In Spalte " + std::to_string(lead + line.firstTab + 1) +
           " steht ein Tabulator: er zählt als ein einziges Zeichen und verschiebt die "
           "Spalten. Bitte nur Leerzeichen verwenden.";
}

// Entries beyond these are only counted: a list of millions of lines is
// told apart from one of 51 without keeping them all.
constexpr std::size_t kKeptEntries = 2 * quiz::kVegetableCount;

void CheckLine(std::string_view raw, std::size_t number, TListReading& reading) {
    const std::string_view trimmed = utf8::Trim(raw);
    if (trimmed.empty())
        return;
    if (++reading.entryCount > kKeptEntries)
        return;
    TListEntry entry;
    entry.line = number;
    // Editors do not show a byte-order mark, so it takes no column.
    const std::string_view bom = "\xEF\xBB\xBF";
    const std::size_t hidden = number == 1 && raw.starts_with(bom) ? bom.size() : 0;
    entry.lead = CharCount(
        raw.substr(hidden, static_cast<std::size_t>(trimmed.data() - raw.data()) - hidden));
    const TLine line(trimmed);
    auto report = [&](std::size_t column, std::string text) {
        reading.problems.push_back(
            {kListName, number, column ? entry.lead + column : 0, std::move(text)});
    };

    if (line.firstBroken != TLine::kNone) {
        char byte[8];
        std::snprintf(byte, sizeof byte, "0x%02X",
                      static_cast<unsigned char>(trimmed[line.firstBrokenByte]));
        report(line.firstBroken + 1, std::string("Ungültiges UTF-8 (Byte ") + byte +
                                         "). Die Liste muss als UTF-8 gespeichert sein, nicht als "
                                         "Windows-1252 oder Latin-1.");
    }
    try {
        quiz::ParseVegetableLine(trimmed, entry.vegetable);
        entry.parsed = true;
    } catch (const quiz::ConversionError&) {
        report(quiz::kGroupColumn,
               GroupDigitDiagnosis(line, entry.lead) + TabNote(line, entry.lead));
    }

    if (entry.parsed) {
        if (line.size() > quiz::kGroupColumn)
            report(quiz::kGroupColumn + 1,
                   "Nach der Gruppenziffer steht noch " +
                       Quoted(line.Piece(quiz::kGroupColumn, line.size())) +
                       "; das Quiz liest es nicht. Ist die Zeile verschoben?" + kLayoutHint);
        if (entry.vegetable.Group > 3)
            report(quiz::kGroupColumn,
                   "Gruppe " + std::to_string(entry.vegetable.Group) +
                       " gibt es nicht: erlaubt sind 1, 2 und 3 (0 heißt: in jeder Gruppe).");
        const std::size_t lastOfName = quiz::kFieldWidth - 1;
        if (!entry.vegetable.AltName.empty() && line.size() > lastOfName + 1 &&
            !line.IsBlank(lastOfName) && !line.IsBlank(lastOfName + 1))
            report(
                quiz::kAltNameColumn,
                "Name und zweiter Name stoßen ohne Lücke aneinander (" +
                    Quoted(line.Piece(0, quiz::kFieldWidth)) + " | " +
                    Quoted(line.Piece(quiz::kFieldWidth, 2 * quiz::kFieldWidth)) +
                    "). Ist der Name länger als 20 Zeichen oder beginnt der zweite Name zu früh?" +
                    kLayoutHint);
    }
    reading.entries.push_back(std::move(entry));
}

} // namespace

TListReading ReadListLines(const std::string& path) {
    TListReading reading;
    // Opened here, for a German reason when it fails.
    quiz::TOpenedFile opened = quiz::OpenRegularFile(path);
    if (!opened.file) {
        reading.problems.push_back({kListName, 0, 0, OpenProblem(opened)});
        return reading;
    }
    try {
        quiz::ForEachLine(std::move(opened), [&](std::string_view raw, std::size_t number) {
            CheckLine(raw, number, reading);
        });
        reading.opened = true;
    } catch (const quiz::TextFileError& e) {
        reading.problems.push_back(
            {kListName, 0, 0, std::string("lässt sich nicht lesen: ") + e.what()});
    }
    std::stable_sort(reading.problems.begin(), reading.problems.end(),
                     [](const TProblem& a, const TProblem& b) {
                         return std::tie(a.line, a.column) < std::tie(b.line, b.column);
                     });
    return reading;
}

} // namespace bilder
