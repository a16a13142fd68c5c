#include "app/widgets/about_form.h"

#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QStringList>
#include <QUrl>
#include <algorithm>

#include "app/widgets/about_picture.h"
#include "app/widgets/fonts.h"
#include "app/widgets/program_icon.h"
#include "ratiokit_version.h"

namespace ratiokit {

namespace {

// One line per row; the mail link sits on row 5, the credit link on row 8.
const char* const kNoticeRows[] = {
    "RatioKit is free software made by the RatioKit project.",
    "You may use it, copy it and give it away, as long as it",
    "stays complete and unchanged and nothing is charged.",
    "Questions, suggestions and reports of mistakes are",
    "welcome by mail:",
    "",
    "The gear sets come from production and competition",
    "gearboxes; the people who helped collect them are at",
};
// Rows of the original face's height, so that the links inside the block line up
// whatever the fallback font's own line spacing is.
constexpr int kRowHeight = 13;

QString NoticeHtml() {
  QStringList rows;
  for (const char* row : kNoticeRows) rows << QString::fromUtf8(row).toHtmlEscaped();
  return QStringLiteral("<div style=\"line-height:%1px; -qt-line-height-type:fixed\">%2</div>")
      .arg(kRowHeight)
      .arg(rows.join(QStringLiteral("<br>")));
}

QLabel* AddLabel(QWidget* parent, const char* name, const QString& text, const QRect& place) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setGeometry(place);
  return label;
}

LinkLabel* AddLink(QWidget* parent, const char* name, const QString& caption, const QString& target,
                   const QString& hint, const QPoint& place) {
  auto* link = new LinkLabel(caption, target, parent);
  link->setObjectName(QString::fromLatin1(name));
  link->setToolTip(hint);
  link->move(place);
  link->adjustSize();
  return link;
}

}  // namespace

TAboutForm::TAboutForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName(QStringLiteral("AboutForm"));
  setWindowTitle(QStringLiteral("About RatioKit"));
  setFixedSize(317, 315);
  setFont(DialogFont(11));

  auto* icon = AddLabel(this, "ImageIcon", QString(), QRect(25, 25, 32, 32));
  icon->setPixmap(RatioKitIcon().pixmap(32, 32));

  auto* title = new RaisedLabel(QStringLiteral("RatioKit"), this);
  title->setObjectName(QStringLiteral("RatioKitLbl"));
  title->setPixelSize(21);
  title->setTextColor(QColor(128, 64, 64));
  title->setGeometry(82, 10, 106, 25);

  AddLabel(this, "NoticeLbl", QStringLiteral("Gearing calculator for car builders"),
           QRect(82, 35, 196, 13));

  const QString home = QString::fromUtf8(kHomeUrl);
  url_my_ = AddLink(this, "URLMy", home, home, QStringLiteral("Shortcut to ") + QUrl(home).host(),
                    QPoint(117, 50));

  auto* header =
      AddLabel(this, "VerLabelHeader", QStringLiteral("version"), QRect(200, 20, 34, 13));
  // A fallback face may be a little wider than the original one.
  header->resize(std::max(header->width(), header->sizeHint().width()), header->height());
  ver_label_ = AddLabel(this, "VerLabel", QStringLiteral("xx.xx.xx.xx"), QRect(240, 20, 49, 13));

  auto* description = AddLabel(this, "Description",
                               QStringLiteral("Calculates (theoretical) maximum road speeds in "
                                              "gears and engine revs for various given road "
                                              "speeds."),
                               QRect(15, 80, 290, 26));
  description->setWordWrap(true);
  description->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  auto* notice = AddLabel(this, "TextBlock", NoticeHtml(), QRect(14, 120, 290, 121));
  notice->setTextFormat(Qt::RichText);
  notice->setWordWrap(true);
  notice->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  const QString mail = QString::fromUtf8(kMailAddress);
  url_email_ = AddLink(this, "URLEmail", mail, QStringLiteral("mailto:") + mail,
                       QStringLiteral("Sends mail to ") + mail, QPoint(90, 185));
  const QString credit = QString::fromUtf8(kCreditUrl);
  url_credit_ = AddLink(this, "URLCredit", credit, credit,
                        QStringLiteral("Shortcut to the RatioKit credits"), QPoint(66, 224));

  auto* bevel = new QFrame(this);
  bevel->setObjectName(QStringLiteral("Bevel"));
  bevel->setFrameShape(QFrame::HLine);
  bevel->setFrameShadow(QFrame::Sunken);
  bevel->setGeometry(9, 250, 300, 2);

  auto* picture =
      AddLabel(this, "Picture", QString(), QRect(20, 260, kAboutPictureWidth, kAboutPictureHeight));
  picture->setPixmap(DrawAboutPicture());

  ok_btn_ = new QPushButton(QStringLiteral("OK"), this);
  ok_btn_->setObjectName(QStringLiteral("OKBtn"));
  ok_btn_->setGeometry(120, 270, 75, 25);
  ok_btn_->setDefault(true);
  connect(ok_btn_, &QPushButton::clicked, this, &TAboutForm::OKBtnClick);
  // OK first, then the links in reading order, so that the keyboard reaches every link.
  QWidget::setTabOrder(ok_btn_, url_my_);
  QWidget::setTabOrder(url_my_, url_email_);
  QWidget::setTabOrder(url_email_, url_credit_);

  flag_ani_ = new FlagAnimation(this);
  flag_ani_->setObjectName(QStringLiteral("FlagAni"));
  flag_ani_->move(235, 270);

  shadow_ = new DropShadow(this);
  FormCreate();
}

void TAboutForm::FormCreate() {
  ver_label_->setText(QString::fromUtf8(kVersion));
  ver_label_->adjustSize();
  flag_ani_->Start();
}

void TAboutForm::SetLinkOpener(const LinkLabel::Opener& opener) {
  for (LinkLabel* link : {url_email_, url_my_, url_credit_}) link->setOpener(opener);
}

void TAboutForm::OKBtnClick() { accept(); }

void TAboutForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen()) {
    QRect centred = geometry();
    centred.moveCenter(s->availableGeometry().center());
    move(centred.topLeft());
  }
  ok_btn_->setFocus(Qt::OtherFocusReason);
}

void TAboutForm::keyPressEvent(QKeyEvent* event) {
  // No cancel button: Esc must not reject the box.
  if (event->key() == Qt::Key_Escape) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

}  // namespace ratiokit
