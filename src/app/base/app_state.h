#pragma once
// The program-wide values: one instance, owned by the main window, alive for
// the whole run.
#include "app/base/preferences.h"
#include "app/base/run_places.h"
#include "app/base/settings_file.h"
#include "core/documents/document_files.h"
#include "core/settings/run_lock.h"
#include "core/writing/header_lines.h"
#include "core/writing/writing_clock.h"
#include "platform/clock.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <string>

namespace penvox {

// The kind of text being written. Diary, schedule and shopping-list writing
// each change what some commands do; the kind holds from its command until
// the writing ends.
enum class WritingKind { Temporary, Article, Diary, Schedule, Shopping };

// The document the text being written came from or is saved as; empty for
// a new text. It is reset in one assignment when the writing ends.
struct CurrentDocument {
    QString path;
    QString password;
    // The encoding and line ends the document came in; it is saved back in them.
    documents::TextFormat format;
    // The text came from a file (opening is not writing: it earns no milestones).
    bool opened = false;
    // The document cannot be written back over its file as it was opened (a
    // password that looks wrong, bytes that did not read as text): saving it
    // always asks for a place.
    bool saveElsewhere = false;
    // An encrypted document as it was opened: its text and password. It is
    // written back over its file only when the text changed.
    std::string openedText;
    QString openedPassword;
    // The backup copies of this text are encrypted (it came from, or is being
    // saved as, an encrypted document).
    bool encryptBackups = false;
    // Saved with Ctrl+S while writing: the next Ctrl+S writes to the same
    // file without asking again.
    bool keptWriting = false;
};

struct AppState {
    AppState(Clock& clock, const RunPlaces& places) : clock(clock), places(places), settings(places.settingsFile()) {}

    Clock& clock;
    RunPlaces places;
    SettingsFile settings;  // setting.ini of the run directory, the points total with the rest

    // The settings the panel edits (the panel is bound to it).
    Preferences preferences;

    QString fixedKeyText;
    long long pointsTotal = 0;

    // Writing: whether a text is being written (the editor and the title box
    // show it), its kind, and whether a document is being loaded into the editor.
    bool writing = false;
    WritingKind writingKind = WritingKind::Temporary;
    bool loading = false;
    // A text from outside (a relay text) is going into the editor: it is not
    // the writer's writing.
    bool receiving = false;
    CurrentDocument document;
    // Every entry into the writing state starts a new writing session; a save
    // checks after each question that it is still saving the text it began with.
    std::uint64_t writingSession = 0;

    bool isWriting() const { return writing; }
    bool inDiary() const { return writingKind == WritingKind::Diary; }
    bool inSchedule() const { return writingKind == WritingKind::Schedule; }
    bool inShoppingList() const { return writingKind == WritingKind::Shopping; }

    // This copy's hold on the run directory: only the last copy to end leaves
    // the settings file read-only.
    std::unique_ptr<RunLock> runLock;

    WritingClock writingClock;

    // Where a file dialog starts: the folder of the document last opened or
    // saved (the newest of 最近打开) while it exists, else the documents
    // folder; never the program's own.
    QString dialogFolder() const;

    // Today's date stamp from the clock.
    QString todayStamp() const;
    // The clock as the header lines and time stamps take it.
    headers::Moment now() const;
    // The key text of the document being written: the fixed key text and its password.
    std::string documentKeyText() const;
};

}  // namespace penvox
