#pragma once
// A desktop that records: the clipboard and the registry value are plain
// texts the test reads and sets; opened addresses and started programs are
// listed.
#include "platform/desktop.h"

#include <QList>
#include <utility>

namespace penvox {

class FakeDesktop : public virtual Desktop {
public:
    QString clipboard;
    QString registry;
    QStringList openedUrls;
    QList<std::pair<QString, QStringList>> startedPrograms;

    QString clipboardText() override { return clipboard; }
    void setClipboardText(const QString& text) override { clipboard = text; }
    void openUrl(const QString& url) override { openedUrls << url; }
    void startProgram(const QString& program, const QStringList& arguments) override {
        startedPrograms.push_back({program, arguments});
    }
    QString userName() override { return QStringLiteral("writer"); }
    QString registryValue() override { return registry; }
    void setRegistryValue(const QString& value) override { registry = value; }
};

}  // namespace penvox
