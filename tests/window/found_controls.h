#pragma once
// The window's controls and actions found by their object names, as its
// tests, screenshot programs and benchmarks drive it: the way a user reaches
// them, never through the window's members.

#include <QAction>
#include <QListView>
#include <QObject>
#include <QString>
#include <cstdio>
#include <cstdlib>

namespace korvat::testing {

// The first object of type T named `name` below `root`; ends the program
// when there is none, since every caller relies on the name.
template <class T>
T* FindNamed(const QObject& root, const char* name) {
    T* found = root.findChild<T*>(QString::fromLatin1(name));
    if (found == nullptr) {
        std::fprintf(stderr, "no %s named %s\n", T::staticMetaObject.className(), name);
        std::abort();
    }
    return found;
}

// Chooses a menu item as the user does.
inline void TriggerNamed(const QObject& root, const char* name) {
    FindNamed<QAction>(root, name)->trigger();
}

// Chooses row `row` of a list with the mouse: the row is brought into view,
// then clicked.
void ClickRow(QListView& list, int row);

}  // namespace korvat::testing
