#include "app/shell/update_check.h"

#include "app/base/links.h"
#include "app/base/panel_view.h"
#include "core/writing/announcement.h"
#include "platform/qt_text.h"

#include <QLabel>
#include <QPlainTextEdit>

namespace penvox {

UpdateCheck::UpdateCheck(FormContext context, Network& network) : context_(context), network_(network) {}

void UpdateCheck::run() {
    emit started();
    network_.httpGet(QString::fromLatin1(links::kAnnouncements), kTimeoutMs, this,
                     [this](const QByteArray& page) { show(page); });
}

void UpdateCheck::show(const QByteArray& page) {
    const announcements::Announcement found =
        announcements::read(std::string_view(page.constData(), static_cast<std::size_t>(page.size())));
    context_.form.panel->showLatestVersion(QStringLiteral("最新版本号：") + fromGbk(found.version),
                                           fromGbk(found.text));
    emit answered();
}

}  // namespace penvox
