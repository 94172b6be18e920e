/*
 * Turns each notice into one call on the dialogs seam, with its kind choosing the box. Texts are
 * decoded as UTF-8, unlike the Windows-1251 bytes of the tables.
 */
#include "window/notice_boxes.h"

namespace korvat::ui {

void ShowNotices(Dialogs& dialogs, QWidget* parent, const Notices& notices) {
    for (const Notice& notice : notices) {
        const QString text = QString::fromUtf8(notice.Text);
        switch (notice.What) {
            case Notice::Kind::Message:
                // Lines are read for this kind alone; with one or more, the scrolling report
                // replaces the plain box.
                if (notice.Lines.empty()) {
                    dialogs.Message(parent, text);
                } else {
                    QStringList lines;
                    for (const std::string& line : notice.Lines) lines << QString::fromUtf8(line);
                    dialogs.Report(parent, text, lines);
                }
                break;
            case Notice::Kind::Warning:
                dialogs.Warning(parent, text);
                break;
            case Notice::Kind::Error:
                dialogs.Error(parent, text);
                break;
        }
    }
}

}  // namespace korvat::ui
