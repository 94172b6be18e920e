#pragma once
// Every command of the window runs through here: a failure to allocate memory
// stops the command and is reported as an error, and the editor goes on
// running (an exception must never cross Qt's event loop).

#include <QString>
#include <new>

#include "window/platform/dialogs.h"
#include "workspace/attempt.h"

namespace korvat::ui {

template <class Command>
void RunGuarded(QWidget* parent, Dialogs& dialogs, Command&& command) {
    try {
        command();
    } catch (const std::bad_alloc&) {
        try {
            dialogs.Error(parent, QString::fromUtf8(OutOfMemoryNotice().Text));
        } catch (...) {
            // Not even the message could be shown; the editor still runs on.
        }
    }
}

}  // namespace korvat::ui
