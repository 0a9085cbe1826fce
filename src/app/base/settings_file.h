#pragma once
// One settings file, read and written a key at a time; every read sees what
// any other writer left (the file is read again whenever it changed on disk).
// Keys are the names of the key table; values are the program's texts, held
// in the file as GBK. Copies share their reader.
#include "core/settings/profile_file.h"
#include "core/settings/setting_keys.h"

#include <QString>
#include <QStringList>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace penvox {

using keys::SettingKey;

class SettingsFile {
public:
    explicit SettingsFile(QString path);

    const QString& path() const { return path_; }

    // Several keys, put once as the file spells them, for reading them
    // together again and again (on every keystroke).
    class KeyGroup {
    public:
        explicit KeyGroup(std::initializer_list<const SettingKey*> keys);

    private:
        friend class SettingsFile;
        std::vector<std::pair<std::string, std::string>> inFile_;  // (section, name)
    };

    QString text(const SettingKey& key) const;
    // Several keys read at one look at the file, in the order given.
    QStringList texts(const KeyGroup& keys) const;
    // Decimal text to integer; absent or not a number reads as 0.
    long long integer(const SettingKey& key) const;
    // True only when the value is exactly "真".
    bool isTrue(const SettingKey& key) const;
    // True unless the value is exactly "假".
    bool isNotFalse(const SettingKey& key) const;

    // Most callers ignore failures, as the settings rules allow; the result
    // says whether the value reached the file.
    bool write(const SettingKey& key, const QString& value) const;
    void writeFlag(const SettingKey& key, bool value) const;  // "真" / "假"
    void writeInteger(const SettingKey& key, long long value) const;

    // Byte values (encrypted numbers), carried so that they read back exactly.
    std::string bytes(const SettingKey& key) const;
    void writeBytes(const SettingKey& key, const std::string& value) const;

    // Read-only while the program is not running; writable while it runs.
    void makeReadOnly() const;
    void makeWritable() const;
    bool isReadOnly() const;

private:
    std::string raw(const SettingKey& key) const;
    bool writeRaw(const SettingKey& key, const std::string& value) const;
    QString path_;
    std::shared_ptr<profile::CachedReader> reader_;
};

}  // namespace penvox
