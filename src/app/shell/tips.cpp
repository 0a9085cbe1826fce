#include "app/shell/tips.h"

#include "app/forms/colour_picker.h"
#include "app/forms/pane_status_bar.h"
#include "app/forms/texts.h"
#include "core/documents/atomic_file.h"
#include "core/documents/document_files.h"
#include "platform/qt_text.h"

#include <QComboBox>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTimer>

namespace penvox {

namespace {
const QString kFirstContent =
    QStringLiteral("您还没有添加自定义信息，请到客户端所在目录找到自定义.txt文件，文件内容为小提示的内容。一行一条");
}  // namespace

Tips::Tips(FormContext context, Dialogs& dialogs, Desktop& desktop, Clock& clock)
    : context_(context), dialogs_(dialogs), desktop_(desktop), clock_(clock) {
    connect(context_.form.tipTimer, &QTimer::timeout, this, &Tips::showTip);
}

QString Tips::tipsFile() const { return context_.state.places.runDir + QStringLiteral("/自定义.txt"); }

QStringList Tips::tipsOf(const QString& text) {
    if (text.isEmpty()) return {};
    // However an editor ends its lines: CR LF, a bare LF, or a lone CR.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    QStringList lines = text.split(lineBreak);
    if (text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r'))) lines.removeLast();
    return lines;
}

void Tips::showTip() {
    MainForm& f = context_.form;
    // A diary keeps "日记模式" in the pane until it ends.
    if (context_.state.inDiary()) return;
    const int kind = context_.state.preferences.tipKind();
    if (kind == 0) {
        // The user's name as a 50-byte buffer holds it.
        QString name = desktop_.userName();
        while (toGbk(name).size() > 49) name.chop(1);
        f.statusBar->setPaneText(2, QStringLiteral("本软件由") + name + QStringLiteral("与Mossbeacon共同打造"));
        return;
    }
    if (kind != 1) return;  // no tip kind chosen: the pane keeps what it shows
    const QString path = tipsFile();
    if (!QFileInfo::exists(path)) {
        files::writeAtomically(localPath(path), toGbk(kFirstContent), nullptr);
        dialogs_.messageBox(f.window, texts::kProgramTitle,
                            QStringLiteral("您是第一次使用自定义小提示功能，请找到本软件所在文件夹的 自定义.txt "
                                           "文件并修改"));
    }
    // A file that cannot be read counts as empty. The file is the user's: it
    // is read in whatever encoding it was written in, its breaks as they are.
    std::string reason;
    const std::optional<std::string> bytes = files::readAll(localPath(path), &reason);
    const QString text = bytes ? fromGbk(documents::toProgramText(*bytes, documents::detect(*bytes))) : QString();
    const QStringList tips = tipsOf(text);
    // An empty file has no tip: the pane shows the label alone.
    const QString tip = tips.isEmpty() ? QString() : tips[clock_.randomInt(0, int(tips.size()) - 1)];
    f.statusBar->setPaneText(2, QStringLiteral("小提示：") + tip);
}

}  // namespace penvox
