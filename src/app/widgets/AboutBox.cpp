/*
 * Builds the fixed-size About dialog. It shows a banner across the top, the program icon beside
 * the version line and two link labels, and an OK button at the bottom right. The link labels do
 * not open links themselves: their linkActivated signals go to Desktop::OpenUrl. Each child gets
 * an object name and the keepsOwnText property.
 */
#include "app/widgets/AboutBox.h"

#include "app/widgets/AppContext.h"
#include "app/widgets/Desktop.h"
#include "app/widgets/Pictures.h"
#include "app/widgets/Placement.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tesseron {

namespace {
// Styles a label as a link: blue, underlined, and with a pointing-hand cursor.
QLabel* LinkLabel(QWidget* parent, const QString& name, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setProperty("keepsOwnText", true);
    label->setStyleSheet("color: blue; text-decoration: underline;");
    label->setCursor(Qt::PointingHandCursor);
    return label;
}
}  // namespace

AboutBox::AboutBox(Desktop& desktop, QWidget* parent) : QDialog(parent) {
    setObjectName("frmabout");
    setWindowTitle(QStringLiteral("About Tesseron Lottery"));
    // CustomizeWindowHint with only WindowTitleHint keeps the title bar but drops the minimize,
    // maximize and close buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // setFixedSize takes whatever size this resize produced, so the two must stay in this order.
    ResizeInTwips(this, 5790, 3720);
    setFixedSize(size());

    auto* layout = new QVBoxLayout(this);
    // No left or top margin, so the banner reaches the dialog's edges.
    layout->setContentsMargins(0, 0, 16, 14);
    layout->setSpacing(0);
    auto* banner = new QLabel(this);
    banner->setObjectName("Image1");
    banner->setProperty("keepsOwnText", true);
    // width() is already the fixed dialog width here, so the banner spans the whole dialog; the
    // pixmap is drawn at the banner's size.
    banner->setFixedSize(width(), 64);
    banner->setPixmap(AboutBanner(banner->size()));
    layout->addWidget(banner);
    layout->addSpacing(20);
    auto* body = new QHBoxLayout;
    body->setContentsMargins(20, 0, 0, 0);
    body->setSpacing(16);
    layout->addLayout(body);
    auto* lines = new QVBoxLayout;
    lines->setSpacing(4);

    auto* icon = new QLabel(this);
    icon->setObjectName("Picture1");
    icon->setProperty("keepsOwnText", true);
    icon->setFixedSize(64, 64);
    icon->setPixmap(ProgramIcon().pixmap(64, 64));
    body->addWidget(icon, 0, Qt::AlignTop);
    body->addLayout(lines, 1);

    auto* version = new QLabel(QStringLiteral("Tesseron Lottery V3.33"), this);
    version->setObjectName("Label2");
    version->setProperty("keepsOwnText", true);
    QFont bold = version->font();
    bold.setBold(true);
    // The version line is bold and two points larger than the label's default font.
    bold.setPointSize(bold.pointSize() + 2);
    version->setFont(bold);
    lines->addWidget(version);
    lines->addSpacing(2);

    auto* homePage = LinkLabel(this, "Label1", QString::fromLatin1(kVendorHomePage));
    lines->addWidget(homePage);
    auto* mail = LinkLabel(this, "Label3", QString::fromLatin1(kVendorSupportMail));
    lines->addWidget(mail);
    lines->addStretch();

    // Clicking a link label opens it with the desktop's handler; no handler reports nothing.
    homePage->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    // The plain text is replaced by a rich-text anchor. %1 appears twice and arg fills both
    // places; the mail link gets a mailto: scheme.
    homePage->setText(QStringLiteral("<a href=\"%1\" style=\"color: blue\">%1</a>").arg(kVendorHomePage));
    mail->setText(QStringLiteral("<a href=\"mailto:%1\" style=\"color: blue\">%1</a>").arg(kVendorSupportMail));
    // With external links off, a click only emits linkActivated, which the connections below hand
    // to the desktop.
    homePage->setOpenExternalLinks(false);
    mail->setOpenExternalLinks(false);
    // desktop is captured by reference, so it must outlive the dialog; the this context ends the
    // connections when the dialog is destroyed.
    connect(homePage, &QLabel::linkActivated, this, [&desktop](const QString& link) { desktop.OpenUrl(QUrl(link)); });
    connect(mail, &QLabel::linkActivated, this, [&desktop](const QString& link) { desktop.OpenUrl(QUrl(link)); });

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName("CmdOk");
    ok->setProperty("keepsOwnText", true);
    ok->setFixedSize(84, 30);
    // As the default button, OK is pressed by Enter.
    ok->setDefault(true);
    layout->addWidget(ok, 0, Qt::AlignRight);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    // Placed last, once the size is final.
    PlaceWindow(this);
}

}  // namespace tesseron
