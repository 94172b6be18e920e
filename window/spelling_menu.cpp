/*
 * Gives the text box a context menu with spelling help above the standard entries. A request for
 * the menu goes to MenuAt, which asks the highlighter for a misspelt word at that point. A
 * suggestion picked there edits the document, while a word to be learned goes to the spelling
 * worker and is announced with wordAdded.
 */
#include "window/spelling_menu.h"

#include <QMenu>
#include <QPlainTextEdit>
#include <QTextBlock>

#include "window/platform/cp1251_text.h"

namespace korvat {

SpellingMenu::SpellingMenu(QPlainTextEdit& box, SpellingHighlighter& highlighter,
                           SpellingSupport& spelling, QObject* parent)
    : QObject(parent), box_(box), highlighter_(highlighter), spelling_(spelling) {
    // Without this policy Qt does not emit customContextMenuRequested.
    box_.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&box_, &QWidget::customContextMenuRequested, this, [this](const QPoint& point) {
        QMenu* menu = MenuAt(point);
        menu->exec(box_.viewport()->mapToGlobal(point));
        // exec() has returned, so the menu and the actions it owns can go; whoever calls MenuAt
        // must delete the result.
        delete menu;
    });
}

QMenu* SpellingMenu::MenuAt(const QPoint& point) {
    QMenu* menu = box_.createStandardContextMenu(point);
    menu->setObjectName(QStringLiteral("SpellingMenu"));
    const QTextCursor at = box_.cursorForPosition(point);
    const QTextBlock block = at.block();
    const auto word = highlighter_.MisspeltAt(block.text(), at.positionInBlock());
    // Past this line Dictionary() is not null, because MisspeltAt finds a word only while the
    // highlighter is active.
    if (!word || box_.isReadOnly()) return menu;

    // New actions are inserted before this one, so they keep the order in which they are added.
    // Were the standard menu empty, this would be null and insertAction would append.
    QAction* first = menu->actions().value(0);
    const std::string bytes = word->Asked;
    const std::vector<std::string> suggestions = spelling_.Dictionary()->Suggest(bytes);
    int index = 0;
    for (const std::string& suggestion : suggestions) {
        auto* action = new QAction(ui::BytesToQString(suggestion), menu);
        action->setObjectName(QStringLiteral("Suggestion%1").arg(index++));
        QFont bold = action->font();
        bold.setBold(true);
        action->setFont(bold);
        // The word's start counts within its block, the cursor within the document: a block at 120
        // and a word at 4 with length 5 give 124 to 129.
        const int start = block.position() + word->Start;
        const int length = word->Length;
        connect(action, &QAction::triggered, this, [this, start, length, suggestion] {
            QTextCursor replace(box_.document());
            replace.setPosition(start);
            replace.setPosition(start + length, QTextCursor::KeepAnchor);
            // Inserting over the selection replaces the word.
            replace.insertText(ui::BytesToQString(suggestion));
        });
        menu->insertAction(first, action);
    }
    if (suggestions.empty()) {
        auto* none = new QAction(QStringLiteral("(no suggestions)"), menu);
        none->setEnabled(false);
        menu->insertAction(first, none);
    }
    auto* add = new QAction(QStringLiteral("Add to Dictionary"), menu);
    add->setObjectName(QStringLiteral("AddToDictionary1"));
    connect(add, &QAction::triggered, this, [this, bytes] {
        const Notices shown = spelling_.Worker().AddToDictionary(bytes);
        // The underline of the learned word goes only when the lines are checked again.
        highlighter_.rehighlight();
        emit wordAdded(shown);
    });
    menu->insertAction(first, add);
    menu->insertSeparator(first);
    return menu;
}

}  // namespace korvat
