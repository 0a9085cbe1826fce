#pragma once
// The page "技术支持": every button opens its page with the system's handler
// (the manual from its local copy), the licence window, and uninstall.
#include "app/base/feature_context.h"

#include <QObject>

namespace penvox {

class HelpLinks : public QObject {
    Q_OBJECT
public:
    explicit HelpLinks(FeatureContext context);

    // Opens the manual that ships with the program, at `section` when given.
    // It is written out to the user's cache folder and opened from there.
    static void openManual(FeatureContext& context, const QString& section);
    static QString manualFile();
    // "移动安装目录/卸载 Penvox".
    void uninstall();

private:
    FeatureContext context_;
};

}  // namespace penvox
