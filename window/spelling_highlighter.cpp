/*
 * Finds the misspelt words in the lines of a text box, both for the underline and for a caller
 * asking about one position. Both ways turn the line into bytes, split it with WordsToCheck and
 * ask the same dictionary, so their answers agree. Both give nothing while Active() is false.
 */
#include "window/spelling_highlighter.h"

#include <QPlainTextEdit>
#include <QTextCharFormat>

#include "window/platform/cp1251_text.h"
#include "window/text_box_marks.h"
#include "workspace/spelling_judge.h"

namespace korvat {

SpellingHighlighter::SpellingHighlighter(const Workspace& work, SpellingSupport& spelling,
                                         QPlainTextEdit& box)
    : QObject(&box), work_(work), spelling_(spelling), box_(box) {
    QTextCharFormat underline;
    underline.setUnderlineStyle(QTextCharFormat::SpellCheckUnderline);
    underline.setUnderlineColor(QColor(0xC0, 0x00, 0x00));
    ui::TextBoxMarks::Of(box_).AddKind(underline, [this](const QString& line) {
        std::vector<ui::MarkedRun> runs;
        // Must come before the judge is made, since Dictionary() may still be null and is
        // dereferenced there.
        if (!Active()) return runs;
        const SpellerJudge judge(*spelling_.Dictionary());
        const std::string bytes = ui::QStringToBytes(line);  // one byte a character
        for (const ShownWord& word : WordsToCheck(bytes, work_.CurrentTextSettings().Usedecoding)) {
            if (IsMisspelt(word, judge))
                runs.push_back({static_cast<int>(word.Start), static_cast<int>(word.Length)});
        }
        return runs;
    });
    // Lines laid out before the dictionary was ready got no marks, so they have to be gone through
    // again.
    connect(&spelling_, &SpellingSupport::dictionaryReady, this, &SpellingHighlighter::rehighlight);
}

void SpellingHighlighter::rehighlight() { ui::TextBoxMarks::Of(box_).rehighlight(); }

bool SpellingHighlighter::Active() const {
    return spelling_.Dictionary() != nullptr && work_.Checks().Enabled.On(FindingKind::Spelling);
}

std::optional<SpellingHighlighter::Word> SpellingHighlighter::MisspeltAt(const QString& line,
                                                                         int position) const {
    if (!Active()) return std::nullopt;
    const SpellerJudge judge(*spelling_.Dictionary());
    // One byte a character here too, so a word's offsets in bytes also serve as positions in the
    // line.
    const std::string bytes = ui::QStringToBytes(line);
    for (const ShownWord& word : WordsToCheck(bytes, work_.CurrentTextSettings().Usedecoding)) {
        const int start = static_cast<int>(word.Start);
        const int length = static_cast<int>(word.Length);
        // The end is included: a word with start 4 and length 3 matches positions 4 to 7, so a
        // cursor just behind its last letter still finds it.
        if (position < start || position > start + length) continue;
        if (!IsMisspelt(word, judge)) return std::nullopt;
        return Word{start, length, line.mid(start, length), word.Asked};
    }
    return std::nullopt;
}

}  // namespace korvat
