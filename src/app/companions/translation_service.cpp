#include "app/companions/translation_service.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

namespace penvox {

namespace {

QString latin1(std::string_view code) { return QString::fromLatin1(code.data(), static_cast<qsizetype>(code.size())); }

}  // namespace

QByteArray libreRequest(const QString& text, translation::LibreCodes codes, const QString& apiKey) {
    QJsonObject request{{QStringLiteral("q"), text},
                        {QStringLiteral("source"), latin1(codes.source)},
                        {QStringLiteral("target"), latin1(codes.target)},
                        {QStringLiteral("format"), QStringLiteral("text")}};
    const QString key = apiKey.trimmed();
    if (!key.isEmpty()) request.insert(QStringLiteral("api_key"), key);
    return QJsonDocument(request).toJson(QJsonDocument::Compact);
}

std::string libreResult(const QByteArray& answer) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(answer, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) return {};
    const QJsonObject object = document.object();
    if (object.contains(QStringLiteral("error"))) return {};
    const QJsonValue translated = object.value(QStringLiteral("translatedText"));
    if (!translated.isString()) return {};
    return translated.toString().toStdString();
}

}  // namespace penvox
