#pragma once
// Where the translation window sends a selection: the designed service at
// its host, or a LibreTranslate server at the address set on the settings
// panel's page "翻译服务", with the API key it asks for. What a request to
// such a server carries, and what its answer says.
#include "core/text/libre_translate.h"

#include <QByteArray>
#include <QString>
#include <string>

namespace penvox {

struct TranslationService {
    enum Kind { Designed, LibreTranslate };
    Kind kind = Designed;
    QString host;     // the designed service's host
    QString address;  // a LibreTranslate server's address, as typed
    QString apiKey;   // its key; empty: none is sent
};

// The JSON body of a LibreTranslate request for `text` (line breaks as "\n"):
// {"q", "source", "target", "format": "text"} and "api_key" when a key is set.
QByteArray libreRequest(const QString& text, translation::LibreCodes codes, const QString& apiKey);

// The translation in a LibreTranslate answer (its "translatedText"), as
// UTF-8; empty for an error answer ({"error": ...}), an empty body (any
// failed request) or anything that is not such JSON.
std::string libreResult(const QByteArray& answer);

}  // namespace penvox
