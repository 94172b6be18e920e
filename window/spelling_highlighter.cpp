#include "window/spelling_highlighter.h"

#include <QTextCharFormat>

#include "window/platform/cp1251_text.h"
#include "workspace/spelling_judge.h"

namespace korvat {

SpellingHighlighter::SpellingHighlighter(const Workspace& work, SpellingSupport& spelling,
                                         QTextDocument* document)
    : QSyntaxHighlighter(document), work_(work), spelling_(spelling) {
    connect(&spelling_, &SpellingSupport::dictionaryReady, this, &QSyntaxHighlighter::rehighlight);
}

bool SpellingHighlighter::Active() const {
    return spelling_.Dictionary() != nullptr && work_.Checks().Enabled.On(FindingKind::Spelling);
}

void SpellingHighlighter::highlightBlock(const QString& text) {
    if (!Active()) return;
    QTextCharFormat underline;
    underline.setUnderlineStyle(QTextCharFormat::SpellCheckUnderline);
    underline.setUnderlineColor(Qt::red);
    const SpellerJudge judge(*spelling_.Dictionary());
    const std::string bytes = ui::QStringToBytes(text);  // one byte a character
    for (const ShownWord& word : WordsToCheck(bytes, work_.CurrentTextSettings().Usedecoding)) {
        if (IsMisspelt(word, judge))
            setFormat(static_cast<int>(word.Start), static_cast<int>(word.Length), underline);
    }
}

std::optional<SpellingHighlighter::Word> SpellingHighlighter::MisspeltAt(const QString& text,
                                                                         int position) const {
    if (!Active()) return std::nullopt;
    const SpellerJudge judge(*spelling_.Dictionary());
    const std::string bytes = ui::QStringToBytes(text);
    for (const ShownWord& word : WordsToCheck(bytes, work_.CurrentTextSettings().Usedecoding)) {
        const int start = static_cast<int>(word.Start);
        const int length = static_cast<int>(word.Length);
        if (position < start || position > start + length) continue;
        if (!IsMisspelt(word, judge)) return std::nullopt;
        return Word{start, length, text.mid(start, length), word.Asked};
    }
    return std::nullopt;
}

}  // namespace korvat
