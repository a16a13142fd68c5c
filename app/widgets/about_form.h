// The About box: created once at start, hidden, and shown modally from Help > About...
#pragma once

#include <QDialog>
#include <QLabel>
#include <QPushButton>

#include "app/widgets/drop_shadow.h"
#include "app/widgets/flag_animation.h"
#include "app/widgets/link_label.h"
#include "app/widgets/raised_label.h"

namespace ratiokit {

class TAboutForm : public QDialog {
  Q_OBJECT

 public:
  explicit TAboutForm(QWidget* parent = nullptr);

  // Hands every link the same opener (tests use it to catch the URLs).
  void SetLinkOpener(const LinkLabel::Opener& opener);

  QLabel* VerLabel() const { return ver_label_; }
  QPushButton* OKBtn() const { return ok_btn_; }
  FlagAnimation* FlagAni() const { return flag_ani_; }
  LinkLabel* URLEmail() const { return url_email_; }
  LinkLabel* URLMy() const { return url_my_; }
  LinkLabel* URLCredit() const { return url_credit_; }
  const DropShadow* Shadow() const { return shadow_; }

 public slots:
  void OKBtnClick();

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void FormCreate();

  QLabel* ver_label_ = nullptr;
  QPushButton* ok_btn_ = nullptr;
  FlagAnimation* flag_ani_ = nullptr;
  LinkLabel* url_email_ = nullptr;
  LinkLabel* url_my_ = nullptr;
  LinkLabel* url_credit_ = nullptr;
  DropShadow* shadow_ = nullptr;
};

}  // namespace ratiokit
