#pragma once
// The licence window "许可协议": the agreement text, "我接受" and "拒绝".
// The first-use wizard opens it modal and goes on only when it is accepted;
// the settings panel and the translation window open it modeless, to read.
#include <QDialog>

namespace penvox {

class LicenceWindow : public QDialog {
    Q_OBJECT
public:
    explicit LicenceWindow(QWidget* parent);

    static QString agreementText();
    // Modal: true when "我接受" was pressed.
    static bool askToAccept(QWidget* parent);
    // Modeless: an open one is brought to the front.
    static LicenceWindow* openModeless(QWidget* parent);
};

}  // namespace penvox
