#include "app/shell/help_links.h"

#include "app/base/links.h"
#include "app/base/panel_view.h"
#include "app/forms/licence_window.h"
#include "app/forms/texts.h"
#include "core/documents/atomic_file.h"
#include "platform/qt_text.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QStandardPaths>
#include <QUrl>

namespace penvox {

HelpLinks::HelpLinks(FormContext context, Dialogs& dialogs, Desktop& desktop)
    : context_(context), dialogs_(dialogs), desktop_(desktop) {
    PanelView* panel = context_.form.panel;
    const struct {
        const char16_t* button;
        const char* address;
    } pages[] = {
        {u"博客渠道更新按钮", links::kProductSite}, {u"开源按钮", links::kOpenSource},
        {u"联系作者按钮", links::kContact},         {u"官方博客按钮", links::kBlog},
        {u"邮箱订阅按钮", links::kMailingList},     {u"使用帮助按钮1", links::kSurvey},
    };
    for (const auto& page : pages) {
        auto* button = panel->findChild<QPushButton*>(QString::fromUtf16(page.button));
        const QString address = QString::fromLatin1(page.address);
        connect(button, &QPushButton::clicked, this, [this, address] { desktop_.openUrl(address); });
    }
    connect(panel->findChild<QPushButton*>(QStringLiteral("使用帮助按钮")), &QPushButton::clicked, this,
            [this] { openManual(desktop_, {}); });
    connect(panel->findChild<QPushButton*>(QStringLiteral("称号说明按钮")), &QPushButton::clicked, this,
            [this] { openManual(desktop_, QString::fromLatin1(links::kManualTitlesSection)); });
    connect(panel->findChild<QPushButton*>(QStringLiteral("许可协议按钮")), &QPushButton::clicked, this,
            [this] { LicenceWindow::openModeless(context_.form.window); });
    connect(panel->findChild<QPushButton*>(QStringLiteral("卸载按钮")), &QPushButton::clicked, this,
            &HelpLinks::uninstall);
}

QString HelpLinks::manualFile() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
           QStringLiteral("/penvox/manual.html");
}

void HelpLinks::openManual(Desktop& desktop, const QString& section) {
    QFile shipped(QString::fromLatin1(links::kManualResource));
    const QString file = manualFile();
    if (shipped.open(QIODevice::ReadOnly)) {
        const QByteArray html = shipped.readAll();
        // Written again only when this version's manual differs.
        const std::optional<std::string> existing = files::readAll(localPath(file), nullptr);
        if (!existing || *existing != std::string_view(html.constData(), html.size())) {
            QDir().mkpath(QFileInfo(file).absolutePath());
            files::writeAtomically(localPath(file), std::string_view(html.constData(), html.size()), nullptr);
        }
    }
    QUrl url = QUrl::fromLocalFile(file);
    if (!section.isEmpty()) url.setFragment(section);
    desktop.openUrl(url.toString());
}

void HelpLinks::uninstall() {
    QWidget* window = context_.form.window;
    if (dialogs_.messageBox(window, texts::kProgramTitle, QStringLiteral("卸载不可逆，您确定要卸载Penvox么？"),
                            Buttons::OkCancel) != Answer::Ok)
        return;
    context_.state.settings.write(keys::kFirstUseDone, texts::kFalse);
    dialogs_.messageBox(window, texts::kProgramTitle, QStringLiteral("卸载完成，请手动移动或删除安装文件。"));
    window->close();  // shut-down; nothing is deleted
}

}  // namespace penvox
