#pragma once
// What the program shares with the rest of the desktop: the clipboard, web
// pages and folders opened elsewhere, programs started, the user's name and
// the registry value that records where the program was installed.
#include <QString>
#include <QStringList>

namespace penvox {

class Desktop {
public:
    virtual ~Desktop() = default;

    virtual QString clipboardText() = 0;
    virtual void setClipboardText(const QString& text) = 0;
    virtual void openUrl(const QString& url) = 0;  // a web page, or a folder in the file browser
    virtual void startProgram(const QString& program, const QStringList& arguments) = 0;
    virtual QString userName() = 0;

    // The registry value `dizhi` under `software\penvox`.
    virtual QString registryValue() = 0;  // empty when absent
    virtual void setRegistryValue(const QString& value) = 0;
};

}  // namespace penvox
