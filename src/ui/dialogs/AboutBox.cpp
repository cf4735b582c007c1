/*
 * Builds the fixed-size "about" dialog. It holds a raised panel with the program's icon label, its
 * caption, the version and the supported device modification and firmware. Two clickable labels
 * lead to the maker's web site and support e-mail. Link makes each of those labels, and its click
 * handler opens the URL it captured through QDesktopServices; OK accepts the dialog.
 */
#include "ui/dialogs/AboutBox.h"

#include <QDesktopServices>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "link/Identity.h"
#include "link/SupportMail.h"
#include "ui/dialogs/MakerContacts.h"

namespace vkm {
namespace {

constexpr int kClientWidth = 337;
constexpr int kClientHeight = 205;

// The caption is HTML-escaped so its characters show as text, and the URL goes into the href fully
// encoded. The click handler ignores the link text it receives and opens the captured URL.
QLabel* Link(const char* name, const QString& caption, const QUrl& url, QWidget* parent) {
  auto* label = new QLabel(QStringLiteral("<a href=\"%1\" style=\"color: blue\">%2</a>")
                               .arg(url.toString(QUrl::FullyEncoded), caption.toHtmlEscaped()),
                           parent);
  label->setObjectName(name);
  label->setCursor(Qt::PointingHandCursor);
  label->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
  QObject::connect(label, &QLabel::linkActivated, label, [url] { QDesktopServices::openUrl(url); });
  return label;
}

}  // namespace

QUrl TAboutBox::WebSiteUrl() { return QUrl(QString::fromLatin1(kMakerWebSite)); }

// Qualified with vkm:: because this member's own name hides the free function it calls, which gets
// the support address and "VKM530".
QUrl TAboutBox::SupportMailUrl() {
  return vkm::SupportMailUrl(QString::fromLatin1(kMakerSupportEmail), QStringLiteral("VKM530"));
}

TAboutBox::TAboutBox(const QString& mainCaption, QWidget* parent) : QDialog(parent) {
  setObjectName("TAboutBox");
  setWindowTitle(QString::fromUtf8("О программе"));
  // A fixed client size: the box cannot be resized.
  setFixedSize(kClientWidth, kClientHeight);

  auto* panel = new QFrame(this);
  panel->setFrameShape(QFrame::Panel);
  panel->setFrameShadow(QFrame::Raised);
  auto* icon = new QLabel(panel);
  icon->setObjectName("ProgramIcon");
  icon->setFixedSize(305, 36);
  icon->setAlignment(Qt::AlignCenter);
  icon->setText(QStringLiteral("<b>VKM</b>"));
  auto* name = new QLabel(mainCaption, panel);
  name->setObjectName("Label1");
  auto* version = new QLabel(QStringLiteral("Ver. 1.2.3"), panel);
  version->setObjectName("Label3");
  // The supported modification and firmware, joined by a dot.
  auto* served = new QLabel(QString::fromUtf8("для версии устройства") + " " + kSupportedModification + "." +
                                kSupportedFirmware,
                            panel);
  served->setObjectName("Label2");

  auto* versions = new QHBoxLayout;
  versions->addWidget(version);
  versions->addWidget(served);
  versions->addStretch();
  auto* panelLayout = new QVBoxLayout(panel);
  panelLayout->addWidget(icon);
  panelLayout->addWidget(name);
  panelLayout->addLayout(versions);
  panelLayout->addWidget(Link("Label4", QString::fromLatin1(kMakerWebSite), WebSiteUrl(), panel));
  panelLayout->addWidget(Link("Label5", QString::fromUtf8("E-mail: ") + kMakerSupportEmail, SupportMailUrl(), panel));

  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setObjectName("OKButton");
  // Default, so Enter presses OK.
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(panel);
  layout->addWidget(ok, 0, Qt::AlignHCenter);
}

}  // namespace vkm
