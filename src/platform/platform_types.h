#pragma once
// The values the program and its platform hand each other: the buttons and
// answers of a message box, what a file dialog shows, the local time, how the
// program is ended from outside, and the keys registered globally.
#include <QList>
#include <QString>

namespace penvox {

enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
enum class Answer { Ok, Cancel, Yes, No };
enum class BoxIcon { None, Information };
// How the program is ended from outside: a signal (SIGTERM from a shut-down
// or a service manager, SIGHUP from a closed terminal, SIGINT from Ctrl+C),
// after which it is to end; or the desktop session ending, after which it
// may go on (a logout can still be cancelled).
enum class OutsideEnding { Signal, SessionEnd };

// Local date and time; weekday 1 = Sunday ... 7 = Saturday.
struct LocalDateTime {
    int year = 2000, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;
    int weekday = 7;
};

// What a file dialog shows. Each filter is a description and its patterns
// separated by ';' ("文本文档（*.txt）", "*.txt").
struct FileFilter {
    QString description;
    QString patterns;
};
struct FileDialog {
    QString title;
    QString directory;  // the folder it opens in
    QString fileName;   // the proposed name (save dialogs)
    QList<FileFilter> filters;
    int filterIndex = 0;    // the filter chosen at first
    QString defaultSuffix;  // added to a name typed without one (save dialogs)
};

// Virtual-key codes of the keys the program registers globally.
namespace vk {
inline constexpr int F1 = 112, F2 = 113, F4 = 115, F5 = 116, F6 = 117, F8 = 119, F9 = 120, F10 = 121;
}

}  // namespace penvox
