#pragma once
// The font a printout is written with: the print face of the first installed
// Chinese face (see core/fonts/print_face.h), registered with the font
// database for the life of this object, followed by the installed faces for
// every character the print face leaves to them.
#include <QFont>
#include <QStringList>

namespace penvox {

class PrintFont {
public:
    // The installed faces, the first found serving as the print face's model.
    static const QStringList& installedFamilies();

    PrintFont();
    ~PrintFont();
    PrintFont(const PrintFont&) = delete;
    PrintFont& operator=(const PrintFont&) = delete;

    // The print face first (when one could be made), then the installed faces.
    QFont font(int pointSize) const;
    // Empty when no installed face could be copied (the installed faces print alone).
    QString printFamily() const { return printFamily_; }

private:
    int id_ = -1;
    QString printFamily_;
};

}  // namespace penvox
