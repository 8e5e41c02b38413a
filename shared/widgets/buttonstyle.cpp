/*
 * Builds both push-button style sheets from one template. buttonLook fills in the normal
 * background and text colour, while the hover and disabled rules are the same for both.
 */
#include "shared/widgets/buttonstyle.h"

namespace pelmora {

namespace {
QString buttonLook(const char *background, const char *text)
{
    return QStringLiteral("QPushButton{background: %1;border: 2px solid #d9dfe7;border-radius: 4px;color: %2;}"
                          "QPushButton:hover{background: #0090ff;border-radius: 4px;color: #fefefe;}"
                          "QPushButton:disabled{background: #cccccc;color:#666666}")
        .arg(QLatin1String(background), QLatin1String(text));
}
}  // namespace

QString buttonStyleSheet()
{
    return buttonLook("#ffffff", "#333333");
}

QString activeButtonStyleSheet()
{
    return buttonLook("#0090ff", "#fefefe");
}

}  // namespace pelmora
