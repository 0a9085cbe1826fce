#include "platform/print_font.h"

#include "core/fonts/print_face.h"

#include <QFontDatabase>
#include <QRawFont>

namespace penvox {

const QStringList& PrintFont::installedFamilies() {
    static const QStringList kFamilies{QStringLiteral("Noto Serif CJK SC"), QStringLiteral("Noto Sans CJK SC"),
                                       QStringLiteral("WenQuanYi Micro Hei")};
    return kFamilies;
}

PrintFont::PrintFont() {
    for (const QString& family : installedFamilies()) {
        QFont model(family);
        model.setStyleStrategy(QFont::NoFontMerging);
        const QRawFont raw = QRawFont::fromFont(model);
        // A family that is not installed comes back as whatever stands in for it.
        if (!raw.isValid() || raw.familyName() != family) continue;
        const QString name = QStringLiteral("Penvox Print ") + family;
        QString postScript = name;
        postScript.remove(QLatin1Char(' '));
        const std::optional<std::string> face = fonts::printFace(
            [&raw](sfnt::Tag tag) {
                const char tagName[5] = {char(tag >> 24), char(tag >> 16), char(tag >> 8), char(tag), '\0'};
                return raw.fontTable(tagName).toStdString();
            },
            name.toStdString(), postScript.toStdString());
        if (!face) continue;
        const int id = QFontDatabase::addApplicationFontFromData(QByteArray::fromStdString(*face));
        if (id < 0) continue;
        if (!QFontDatabase::applicationFontFamilies(id).contains(name)) {
            QFontDatabase::removeApplicationFont(id);
            continue;
        }
        id_ = id;
        printFamily_ = name;
        return;
    }
}

PrintFont::~PrintFont() {
    if (id_ >= 0) QFontDatabase::removeApplicationFont(id_);
}

QFont PrintFont::font(int pointSize) const {
    QStringList families = installedFamilies();
    if (!printFamily_.isEmpty()) families.prepend(printFamily_);
    return QFont(families, pointSize);
}

}  // namespace penvox
