#include "app/base/settings_file.h"

#include "app/forms/texts.h"
#include "core/settings/binary_carrier.h"
#include "core/settings/file_attributes.h"
#include "core/settings/profile_file.h"
#include "core/text/numbers.h"
#include "platform/qt_text.h"

namespace penvox {

namespace {
// A key's section and name as the file spells them.
std::pair<std::string, std::string> inFile(const SettingKey& key) {
    return {gbk::fromUtf8(key.section), gbk::fromUtf8(key.name)};
}
}  // namespace

SettingsFile::KeyGroup::KeyGroup(std::initializer_list<const SettingKey*> keys) {
    inFile_.reserve(keys.size());
    for (const SettingKey* key : keys) inFile_.push_back(inFile(*key));
}

SettingsFile::SettingsFile(QString path)
    : path_(std::move(path)), reader_(std::make_shared<profile::CachedReader>(localPath(path_))) {}

std::string SettingsFile::raw(const SettingKey& key) const {
    const auto [section, name] = inFile(key);
    return reader_->read(section, name);
}

bool SettingsFile::writeRaw(const SettingKey& key, const std::string& value) const {
    const auto [section, name] = inFile(key);
    const bool written = profile::write(localPath(path_), section, name, value);
    reader_->forget();
    return written;
}

QString SettingsFile::text(const SettingKey& key) const { return fromGbk(raw(key)); }

QStringList SettingsFile::texts(const KeyGroup& keys) const {
    QStringList answers;
    for (const std::string& answer : reader_->read(keys.inFile_)) answers.push_back(fromGbk(answer));
    return answers;
}

long long SettingsFile::integer(const SettingKey& key) const { return numbers::toInteger(raw(key)); }

bool SettingsFile::isTrue(const SettingKey& key) const { return text(key) == texts::kTrue; }

bool SettingsFile::isNotFalse(const SettingKey& key) const { return text(key) != texts::kFalse; }

bool SettingsFile::write(const SettingKey& key, const QString& value) const { return writeRaw(key, toGbk(value)); }

void SettingsFile::writeFlag(const SettingKey& key, bool value) const {
    write(key, value ? texts::kTrue : texts::kFalse);
}

void SettingsFile::writeInteger(const SettingKey& key, long long value) const { write(key, QString::number(value)); }

std::string SettingsFile::bytes(const SettingKey& key) const { return carrier::decode(raw(key)); }

void SettingsFile::writeBytes(const SettingKey& key, const std::string& value) const {
    writeRaw(key, carrier::encode(value));
}

void SettingsFile::makeReadOnly() const { attributes::makeReadOnly(localPath(path_)); }
void SettingsFile::makeWritable() const { attributes::makeWritable(localPath(path_)); }
bool SettingsFile::isReadOnly() const { return attributes::isReadOnly(localPath(path_)); }

}  // namespace penvox
