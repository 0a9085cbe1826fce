#pragma once
// The password window "pxt密码输入" of encrypted documents: it shows the
// current document password and returns what the user confirms. Closing it
// any other way confirms nothing: opening then keeps the previous password,
// saving does not go on.
#include <QDialog>
#include <optional>

class QLineEdit;

namespace penvox {

struct MainForm;

class PasswordWindow : public QDialog {
    Q_OBJECT
public:
    PasswordWindow(QWidget* parent, const QString& password, const QColor& background, const QColor& labelText);

    // Opens the window modal and returns the confirmed password, or nothing
    // when the window was closed without confirming.
    static std::optional<QString> ask(QWidget* parent, const QString& password, const QColor& background,
                                      const QColor& labelText);

    // The same over the main window, in its colours.
    static std::optional<QString> askOver(const MainForm& form, const QString& password);

    std::optional<QString> confirmed() const { return confirmed_; }

private:
    void confirm();
    QLineEdit* passwordBox_;
    std::optional<QString> confirmed_;
};

}  // namespace penvox
