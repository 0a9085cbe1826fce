// What one typed character costs on the real main window (offscreen, shown),
// for texts of 10 000 to 5 000 000 characters, and what opening a long novel
// costs:
//   BM_Keystroke      one character inserted through a cursor and everything
//                     it sets off (the statistics, the status bar and the
//                     statistics window drawn anew, the backup copy, the
//                     milestones), events processed;
//   BM_InsertOnly     the same insertion into an editor of the same shape,
//                     shown, holding the same text with nothing of ours
//                     connected: Qt's own cost, the floor;
//   ...InTheMiddle    the same in the middle of the text, paragraphs of usual
//                     length (see Place below);
//   ...AtTheCaret     the same typed at the editor's caret in view, so the
//                     editor's own drawing of the new character is in it;
//   ...BesideItsFloor BM_Keystroke and BM_InsertOnly in one process, a key
//                     into each in turn, their ratio measured key beside key;
//   BM_TextChanged    the text-changed handler alone, run once more;
//   BM_CopyText       a plain copy of the same text, for scale;
//   BM_OpenLargeText  a 10 MB GBK text opened until the editor takes keys.
// "WithBackup" runs have the backup copy switched on; the copies are written
// on the writer's own thread meanwhile, as while writing.
#include "app/base/panel_view.h"
#include "app/forms/stats_window.h"
#include "app/forms/texts.h"
#include "app/shell/features.h"
#include "app/shell/main_window.h"
#include "platform/qt_text.h"
#include "support/fake_platform.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QInputMethodEvent>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTextCursor>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace {

// Mixed Chinese prose: ideographs, punctuation, some ASCII and digits, a break now and then.
QString novelText(int characters) {
    static const QString sample = QStringLiteral(
        "夜色渐深，窗外的雨还没有停。他合上书，望着桌上那盏旧台灯，想起2019年的冬天。"
        "Chapter 3: 雪落无声。她说：“我们明天再走吧。”\n");
    QString text;
    text.reserve(characters);
    while (text.size() < characters) text += sample;
    text.truncate(characters);
    return text;
}

// The main window shown as the program shows it, at the size the first-use
// wizard leaves, the statistics window beside it.
struct Window {
    Window(int characters, bool backup) {
        const penvox::SettingsFile settings(dir.path() + QStringLiteral("/setting.ini"));
        settings.write(penvox::keys::kFirstUseDone, penvox::texts::kTrue);
        settings.writeInteger(penvox::keys::kWidth, 1119);
        settings.writeInteger(penvox::keys::kHeight, 838);
        window = std::make_unique<penvox::MainWindow>(platform, penvox::RunPlaces{dir.path(), dir.path(), dir.path()});
        window->start();
        window->show();
        window->features().writing.startCommand();
        window->form().panel->findChild<QCheckBox*>(QStringLiteral("自动保存"))->setChecked(backup);
        window->form().stats->show();
        window->form().editorBox->setPlainText(novelText(characters));
        QCoreApplication::processEvents();
        window->features().backup.flush();
    }
    ~Window() { window->features().backup.flush(); }
    QPlainTextEdit* editor() const { return window->form().editorBox; }

    penvox::FakePlatform platform;
    QTemporaryDir dir;
    std::unique_ptr<penvox::MainWindow> window;
};

// Where the characters go. AtTheEnd: one after the other at the end of the
// text, all into its last paragraph, which grows as the run goes on (Qt lays
// out the whole paragraph that changed). InTheMiddle: a writer at work in the
// middle of the text, with a paragraph break every sixty characters, so what
// is left is the cost of one keystroke beside a paragraph of usual length.
// AtTheCaret: as a writer types, at the editor's own caret at the end of the
// text, in view, each character arriving as the input method's commit, so
// the editor draws what it changed (its own drawing, not ours, is most of it).
enum class Place { AtTheEnd, InTheMiddle, AtTheCaret };

struct Typist {
    Typist(QPlainTextEdit* editor, Place place) : editor(editor), cursor(editor->document()), place(place) {
        switch (place) {
        case Place::AtTheEnd: cursor.movePosition(QTextCursor::End); break;
        case Place::InTheMiddle:
            cursor.setPosition(editor->document()->characterCount() / 2);
            cursor.movePosition(QTextCursor::EndOfBlock);
            cursor.insertText(QStringLiteral("\n"));
            break;
        case Place::AtTheCaret: {
            editor->setFocus();
            QTextCursor caret = editor->textCursor();
            caret.movePosition(QTextCursor::End);
            editor->setTextCursor(caret);
            editor->ensureCursorVisible();
            QCoreApplication::processEvents();
            break;
        }
        }
    }
    void typeOne() {
        if (place == Place::AtTheCaret) {
            QInputMethodEvent commit;
            commit.setCommitString(QStringLiteral("字"));
            QCoreApplication::sendEvent(editor, &commit);
            return;
        }
        const bool paragraphEnds = place == Place::InTheMiddle && ++typed % 60 == 0;
        cursor.insertText(paragraphEnds ? QStringLiteral("\n") : QStringLiteral("字"));
    }
    QPlainTextEdit* editor;
    QTextCursor cursor;
    Place place;
    int typed = 0;
};

// One timed keystroke; a function of its own so a profiler can count it alone.
[[gnu::noinline]] void typeAndProcess(Typist& typist) {
    typist.typeOne();
    QCoreApplication::processEvents();
}

void keystroke(benchmark::State& state, bool backup, Place place) {
    Window w(static_cast<int>(state.range(0)), backup);
    Typist typist(w.editor(), place);
    for (auto _ : state) typeAndProcess(typist);
}

void BM_Keystroke(benchmark::State& state) { keystroke(state, false, Place::AtTheEnd); }
void BM_KeystrokeWithBackup(benchmark::State& state) { keystroke(state, true, Place::AtTheEnd); }
void BM_KeystrokeInTheMiddle(benchmark::State& state) { keystroke(state, false, Place::InTheMiddle); }
void BM_KeystrokeInTheMiddleWithBackup(benchmark::State& state) { keystroke(state, true, Place::InTheMiddle); }
void BM_KeystrokeAtTheCaret(benchmark::State& state) { keystroke(state, false, Place::AtTheCaret); }
void BM_KeystrokeAtTheCaretWithBackup(benchmark::State& state) { keystroke(state, true, Place::AtTheCaret); }

// The same editor as the main window's (size, face, margin, frame and
// caret), shown, holding the same text, with nothing of ours connected.
struct FloorEditor {
    explicit FloorEditor(int characters) {
        QFont face;
        QSize size;
        qreal margin = 0;
        QFrame::Shape frame = QFrame::NoFrame;
        int caretWidth = 1;
        {
            Window shape(0, false);
            face = shape.editor()->font();
            size = shape.editor()->size();
            margin = shape.editor()->document()->documentMargin();
            frame = shape.editor()->frameShape();
            caretWidth = shape.editor()->cursorWidth();
        }
        editor.setFont(face);
        editor.document()->setDocumentMargin(margin);
        editor.setFrameShape(frame);
        editor.setCursorWidth(caretWidth);
        editor.resize(size);
        editor.show();
        editor.setPlainText(novelText(characters));
        QCoreApplication::processEvents();
    }
    QPlainTextEdit editor;
};

void insertOnly(benchmark::State& state, Place place) {
    FloorEditor floor(static_cast<int>(state.range(0)));
    Typist typist(&floor.editor, place);
    for (auto _ : state) typeAndProcess(typist);
}

void BM_InsertOnly(benchmark::State& state) { insertOnly(state, Place::AtTheEnd); }
void BM_InsertOnlyInTheMiddle(benchmark::State& state) { insertOnly(state, Place::InTheMiddle); }
void BM_InsertOnlyAtTheCaret(benchmark::State& state) { insertOnly(state, Place::AtTheCaret); }

// The keystroke and its floor in one process, a key into each in turn (the
// one that goes first alternating), so both meet the same state of the
// machine to within a millisecond: a slow stretch of a shared machine, which
// can last for whole repetitions of the separate benchmarks, weighs on both
// alike. The time reported is the keystroke's; "floor" is the insertion
// alone, and "ratio" the keystroke's total time over the floor's. The
// window's own timers (the writing clock each second, the backup's rest) may
// fire in either's turn; a handful in a thousand keys, too few to show.
void besideItsFloor(benchmark::State& state, bool backup) {
    const int characters = static_cast<int>(state.range(0));
    FloorEditor floor(characters);
    Window w(characters, backup);
    Typist floorTypist(&floor.editor, Place::AtTheEnd);
    Typist typist(w.editor(), Place::AtTheEnd);
    using Clock = std::chrono::steady_clock;
    const auto timed = [](Typist& t) {
        const auto start = Clock::now();
        typeAndProcess(t);
        return std::chrono::duration<double>(Clock::now() - start).count();
    };
    double floorTotal = 0;
    double keystrokeTotal = 0;
    bool floorFirst = true;
    for (auto _ : state) {
        double keystroke = 0;
        if (floorFirst) {
            floorTotal += timed(floorTypist);
            keystroke = timed(typist);
        } else {
            keystroke = timed(typist);
            floorTotal += timed(floorTypist);
        }
        floorFirst = !floorFirst;
        keystrokeTotal += keystroke;
        state.SetIterationTime(keystroke);
    }
    const double keys = static_cast<double>(state.iterations());
    state.counters["floor_ms"] = floorTotal / keys * 1e3;
    state.counters["ratio"] = keystrokeTotal / floorTotal;
}

void BM_KeystrokeBesideItsFloor(benchmark::State& state) { besideItsFloor(state, false); }
void BM_KeystrokeWithBackupBesideItsFloor(benchmark::State& state) { besideItsFloor(state, true); }

// The handler alone: the insertion's own run is not timed.
void textChanged(benchmark::State& state, bool backup) {
    Window w(static_cast<int>(state.range(0)), backup);
    Typist typist(w.editor(), Place::AtTheEnd);
    for (auto _ : state) {
        state.PauseTiming();
        typist.typeOne();
        state.ResumeTiming();
        w.window->features().counts.textChanged();
        w.window->features().backup.textChanged();
        w.window->features().milestones.textChanged();
    }
}

void BM_TextChanged(benchmark::State& state) { textChanged(state, false); }
void BM_TextChangedWithBackup(benchmark::State& state) { textChanged(state, true); }

// A keystroke and the backup copy it makes, written out: the processor time
// of all threads (the copy is joined, compared with the last one and
// written on the writer's thread), not the time spent waiting for the disk.
void BM_BackupCopy(benchmark::State& state) {
    Window w(static_cast<int>(state.range(0)), true);
    Typist typist(w.editor(), Place::AtTheEnd);
    for (auto _ : state) {
        typist.typeOne();
        w.window->features().backup.flush();
    }
}

void BM_CopyText(benchmark::State& state) {
    const QString text = novelText(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::u16string copy(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size()));
        benchmark::DoNotOptimize(copy.data());
    }
}

// Opening a 10 MB GBK text (5 600 000 characters) until the editor takes
// keys: read, decoded, checked that it writes back unchanged, shown, and its
// statistics counted.
void BM_OpenLargeText(benchmark::State& state) {
    penvox::FakePlatform platform;
    QTemporaryDir dir;
    penvox::SettingsFile(dir.path() + QStringLiteral("/setting.ini"))
        .write(penvox::keys::kFirstUseDone, penvox::texts::kTrue);
    const QString path = dir.path() + QStringLiteral("/长篇.txt");
    {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(QByteArray::fromStdString(penvox::toGbk(novelText(5600000).replace(u'\n', QStringLiteral("\r\n")))));
    }
    state.counters["MB"] = static_cast<double>(QFileInfo(path).size()) / 1e6;
    for (auto _ : state) {
        state.PauseTiming();
        auto window =
            std::make_unique<penvox::MainWindow>(platform, penvox::RunPlaces{dir.path(), dir.path(), dir.path()});
        window->start();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        window->features().opening.dropFile(path);
        QCoreApplication::processEvents();
        if (!window->form().editorBox->isEnabled() || window->form().editorBox->isReadOnly())
            state.SkipWithError("the editor does not take keys");
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
}

// The least time of the repetitions beside the median: on a shared machine
// other work only ever adds time, so the least is the steadiest figure of
// what the keystroke itself costs.
double least(const std::vector<double>& times) { return *std::min_element(times.begin(), times.end()); }

void sizes(benchmark::internal::Benchmark* b) {
    for (const int n : {10000, 100000, 1000000, 5000000}) b->Arg(n);
    b->Unit(benchmark::kMillisecond);
    b->ComputeStatistics("min", least);
}

}  // namespace

// A keystroke and its floor type the same number of characters, so their
// last paragraphs grow alike and the ratio compares like with like.
BENCHMARK(BM_InsertOnly)->Apply(sizes)->Iterations(1000);
BENCHMARK(BM_Keystroke)->Apply(sizes)->Iterations(1000);
BENCHMARK(BM_KeystrokeWithBackup)->Apply(sizes)->Iterations(1000);
BENCHMARK(BM_KeystrokeBesideItsFloor)->Apply(sizes)->Iterations(1000)->UseManualTime();
BENCHMARK(BM_KeystrokeWithBackupBesideItsFloor)->Apply(sizes)->Iterations(1000)->UseManualTime();
BENCHMARK(BM_InsertOnlyInTheMiddle)->Apply(sizes)->Iterations(3000);
BENCHMARK(BM_KeystrokeInTheMiddle)->Apply(sizes)->Iterations(3000);
BENCHMARK(BM_KeystrokeInTheMiddleWithBackup)->Apply(sizes)->Iterations(3000);
BENCHMARK(BM_InsertOnlyAtTheCaret)->Apply(sizes)->Iterations(300);
BENCHMARK(BM_KeystrokeAtTheCaret)->Apply(sizes)->Iterations(300);
BENCHMARK(BM_KeystrokeAtTheCaretWithBackup)->Apply(sizes)->Iterations(300);
// The insertion each handler run needs is not timed, so the library would
// run ever more of them for a fast handler: the count is fixed instead.
BENCHMARK(BM_TextChanged)->Apply(sizes)->Iterations(2000);
BENCHMARK(BM_BackupCopy)->Apply(sizes)->Iterations(50)->MeasureProcessCPUTime();
BENCHMARK(BM_TextChangedWithBackup)->Apply(sizes)->Iterations(2000);
BENCHMARK(BM_CopyText)->Apply(sizes);
BENCHMARK(BM_OpenLargeText)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
