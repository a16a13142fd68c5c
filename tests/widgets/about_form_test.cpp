/*
 * Builds a TAboutForm in each test and checks its layout, texts, links, keyboard handling, flag
 * and shadow, so no form state carries over from one test to the next. Slots ending in _data
 * supply the rows for the slot of the same name. Where links are opened, SetLinkOpener first
 * redirects them into a local list, which the test then compares with the expected addresses.
 * Tests that depend on focus mostly go through ShowAndActivate, while the modal one queues its
 * input before exec().
 */
#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QTest>
#include <QTimer>

#include "app/widgets/about_form.h"
#include "ratiokit_version.h"

namespace ratiokit {

namespace {

// Without an active window QApplication::focusWidget() returns null, and tests that send keys to
// the focused widget would have no receiver.
void ShowAndActivate(TAboutForm& form) {
  form.show();
  form.activateWindow();  // a bare X server has no window manager to do it
  QVERIFY(QTest::qWaitForWindowActive(&form));
}

}  // namespace

class AboutFormTest : public QObject {
  Q_OBJECT

 private slots:
  // The form is not shown here: the version text and the label's width must already be right when
  // the constructor returns.
  void VersionIsSetAtCreation() {
    TAboutForm form;
    QCOMPARE(form.VerLabel()->text(), QString::fromLatin1(kVersion));
    QCOMPARE(form.VerLabel()->geometry().topLeft(), QPoint(240, 20));
    // Sized to its text: nothing of it is cut off.
    QVERIFY(form.VerLabel()->width() >= form.VerLabel()->sizeHint().width());
  }

  void FixedDialogWithoutTitleBarButtons() {
    TAboutForm form;
    QCOMPARE(form.objectName(), QStringLiteral("AboutForm"));
    QCOMPARE(form.windowTitle(), QStringLiteral("About RatioKit"));
    QCOMPARE(form.size(), QSize(317, 315));
    // Equal minimum and maximum sizes are what stop the user from resizing the dialog.
    QCOMPARE(form.minimumSize(), form.maximumSize());
    const Qt::WindowFlags flags = form.windowFlags();
    // CustomizeWindowHint turns off the default window decorations, so a title bar button appears
    // only if its own hint is set as well. The loop below makes sure that none of them is.
    QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
    QVERIFY(flags.testFlag(Qt::WindowTitleHint));
    for (const Qt::WindowType button :
         {Qt::WindowCloseButtonHint, Qt::WindowSystemMenuHint, Qt::WindowMinimizeButtonHint,
          Qt::WindowMaximizeButtonHint, Qt::WindowContextHelpButtonHint}) {
      QVERIFY(!flags.testFlag(button));
    }
  }

  void ControlsAtTheirPlaces_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("place");
    QTest::newRow("icon") << QStringLiteral("ImageIcon") << QRect(25, 25, 32, 32);
    QTest::newRow("title") << QStringLiteral("RatioKitLbl") << QRect(82, 10, 106, 25);
    QTest::newRow("notice") << QStringLiteral("NoticeLbl") << QRect(82, 35, 196, 13);
    QTest::newRow("description") << QStringLiteral("Description") << QRect(15, 80, 290, 26);
    QTest::newRow("text block") << QStringLiteral("TextBlock") << QRect(14, 120, 290, 121);
    QTest::newRow("bevel") << QStringLiteral("Bevel") << QRect(9, 250, 300, 2);
    QTest::newRow("picture") << QStringLiteral("Picture") << QRect(20, 260, 80, 45);
    QTest::newRow("ok") << QStringLiteral("OKBtn") << QRect(120, 270, 75, 25);
    QTest::newRow("flag") << QStringLiteral("FlagAni") << QRect(235, 270, 38, 27);
  }

  void ControlsAtTheirPlaces() {
    QFETCH(QString, name);
    TAboutForm form;
    // Looking up by object name as a plain QWidget lets one test cover labels, buttons and the
    // flag alike. A renamed control gives null and stops at the next check, before it is
    // dereferenced.
    QWidget* w = form.findChild<QWidget*>(name);
    QVERIFY(w);
    // QTEST reads the expected value from the named column of the current row, so place needs no
    // QFETCH.
    QTEST(w->geometry(), "place");
  }

  void LinksStartAtTheirPlacesAndFit_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QPoint>("place");
    QTest::newRow("home") << QStringLiteral("URLMy") << QPoint(117, 50);
    QTest::newRow("mail") << QStringLiteral("URLEmail") << QPoint(90, 185);
    QTest::newRow("credit") << QStringLiteral("URLCredit") << QPoint(66, 224);
  }

  // Only the top left corner of a link is fixed, because its width follows from the caption and
  // the font. The width must hold the whole caption and still end inside the form: right() is the
  // last pixel covered, so 316 is the largest value allowed in a form 317 wide.
  void LinksStartAtTheirPlacesAndFit() {
    QFETCH(QString, name);
    TAboutForm form;
    auto* link = form.findChild<LinkLabel*>(name);
    QVERIFY(link);
    QTEST(link->pos(), "place");
    QVERIFY(link->width() >= link->sizeHint().width());
    QVERIFY(link->geometry().right() < form.width());
  }

  void TextsFitTheirLabels() {
    TAboutForm form;
    auto* description = form.findChild<QLabel*>(QStringLiteral("Description"));
    QCOMPARE(description->text(),
             QStringLiteral("Calculates (theoretical) maximum road speeds in gears and engine "
                            "revs for various given road speeds."));
    // heightForWidth() gives the height the wrapped text needs at the label's present width. At
    // 290 pixels across it may need no more than the 26 pixels the label has.
    QVERIFY(description->heightForWidth(description->width()) <= description->height());

    auto* notice = form.findChild<QLabel*>(QStringLiteral("NoticeLbl"));
    QVERIFY(notice->sizeHint().width() <= notice->width());

    auto* header = form.findChild<QLabel*>(QStringLiteral("VerLabelHeader"));
    QCOMPARE(header->pos(), QPoint(200, 20));
    QVERIFY(header->width() >= header->sizeHint().width());
    // The header has to end before the version number starts, at x 240, or the two would overlap.
    QVERIFY(header->geometry().right() < form.VerLabel()->x());
  }

  // The mail and credit links sit inside the text block, on rows the text leaves free.
  void TextBlockLeavesTheLinkRowsFree() {
    TAboutForm form;
    auto* block = form.findChild<QLabel*>(QStringLiteral("TextBlock"));
    QImage image(block->size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    block->render(&image);
    const auto ink_in_row = [&image](int row) {
      for (int y = row * 13; y < row * 13 + 13 && y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
          if (qGray(image.pixel(x, y)) < 128) return true;
        }
      }
      return false;
    };
    for (int row = 0; row < 9; ++row) {
      // The block starts at y 120. The mail link at y 185 is 65 pixels down, which is row 5, and
      // the credit link at y 224 is 104 pixels down, which is row 8.
      const bool link_row = row == 5 || row == 8;
      // The two values must differ: a link row has to be blank and any other row has to contain
      // text.
      QVERIFY2(ink_in_row(row) != link_row, qPrintable(QString::number(row)));
    }
    // No line wrapped into a row below the credit link.
    QVERIFY(!ink_in_row(9));
    for (const char* link : {"URLEmail", "URLCredit"}) {
      const QRect place = form.findChild<QWidget*>(QString::fromLatin1(link))->geometry();
      // A link whose offset is not a multiple of 13 would straddle two rows and touch the text
      // next to it, even with its own row blank.
      QCOMPARE((place.top() - block->y()) % 13, 0);
    }
  }

  void LinkHintsAndTargets_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QUrl>("url");
    const QString mail = QString::fromLatin1(kMailAddress);
    const QString home = QString::fromLatin1(kHomeUrl);
    const QString credit = QString::fromLatin1(kCreditUrl);
    QTest::newRow("mail") << QStringLiteral("URLEmail") << QStringLiteral("Sends mail to ") + mail
                          << QUrl(QStringLiteral("mailto:") + mail);
    // The hint for the web link names just the host, while the click must open the full address.
    QTest::newRow("home") << QStringLiteral("URLMy")
                          << QStringLiteral("Shortcut to ") + QUrl(home).host() << QUrl(home);
    // An empty hint means that no exact wording is expected; the test then checks the opening
    // words alone.
    QTest::newRow("credit") << QStringLiteral("URLCredit") << QString() << QUrl(credit);
  }

  void LinkHintsAndTargets() {
    QFETCH(QString, name);
    QFETCH(QString, hint);
    TAboutForm form;
    QList<QUrl> opened;
    // The opener must be in place before the first click, so that the address lands in the list.
    form.SetLinkOpener([&opened](const QUrl& url) { opened << url; });
    ShowAndActivate(form);
    auto* link = form.findChild<LinkLabel*>(name);
    QVERIFY(link->toolTip().startsWith(QStringLiteral("Shortcut to ")) ||
            link->toolTip().startsWith(QStringLiteral("Sends mail to ")));
    if (!hint.isEmpty()) QCOMPARE(link->toolTip(), hint);
    QCOMPARE(link->palette().color(QPalette::WindowText), QColor(Qt::blue));

    // A press and release inside the link opens it once. The list keeps this entry, which is why
    // its size is still compared with 1 after the drag below.
    QTest::mouseClick(link, Qt::LeftButton, {}, link->rect().center());
    QCOMPARE(opened.size(), 1);
    QTEST(opened.first(), "url");

    // Pressed, dragged off and released: nothing opens and the link is blue again.
    const QPoint away(link->width() + 40, link->height() / 2);
    QTest::mousePress(link, Qt::LeftButton, {}, link->rect().center());
    QCOMPARE(link->palette().color(QPalette::WindowText), QColor(Qt::red));
    // The point is in the link's own coordinates, 40 pixels past its right edge, and the release
    // is sent to the link as well, as happens when a widget holds the mouse during a drag.
    QTest::mouseMove(link, away);
    QTest::mouseRelease(link, Qt::LeftButton, {}, away);
    QCOMPARE(opened.size(), 1);
    QCOMPARE(link->palette().color(QPalette::WindowText), QColor(Qt::blue));
  }

  // Focus starts on OK, so four Tabs visit the three links and come back to OK, which proves that
  // the cycle has no other stop.
  void TabReachesOkAndTheThreeLinks() {
    TAboutForm form;
    ShowAndActivate(form);
    QCOMPARE(QApplication::focusWidget(), form.OKBtn());
    QList<QWidget*> visited;
    for (int i = 0; i < 4; ++i) {
      // keyClick() delivers to the widget it is given, not to the focused one, so the receiver is
      // looked up again after each Tab.
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      visited << QApplication::focusWidget();
    }
    QCOMPARE(visited,
             QList<QWidget*>({form.URLMy(), form.URLEmail(), form.URLCredit(), form.OKBtn()}));
    // A click opens a link without moving the focus to it.
    for (LinkLabel* link : {form.URLMy(), form.URLEmail(), form.URLCredit()})
      QVERIFY(!(link->focusPolicy() & Qt::ClickFocus));
  }

  void EnterAndSpaceOpenTheFocusedLink_data() {
    QTest::addColumn<int>("key");
    // Number of Tab presses needed from OK, where the focus starts: 1 for the web link, 2 for the
    // mail link, 3 for the credit link. A change to the tab order has to be followed here.
    QTest::addColumn<int>("tabs");
    QTest::addColumn<QString>("url");
    const QString home = QString::fromUtf8(kHomeUrl);
    const QString mail = QStringLiteral("mailto:") + QString::fromUtf8(kMailAddress);
    QTest::newRow("enter on the web link") << int(Qt::Key_Return) << 1 << home;
    QTest::newRow("keypad enter on the mail link") << int(Qt::Key_Enter) << 2 << mail;
    QTest::newRow("space on the credit link")
        << int(Qt::Key_Space) << 3 << QString::fromUtf8(kCreditUrl);
  }

  void EnterAndSpaceOpenTheFocusedLink() {
    QFETCH(int, key);
    QFETCH(int, tabs);
    QFETCH(QString, url);
    TAboutForm form;
    QList<QUrl> opened;
    form.SetLinkOpener([&opened](const QUrl& u) { opened << u; });
    ShowAndActivate(form);
    for (int i = 0; i < tabs; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // The Enter key on the keypad arrives as Key_Enter with the keypad modifier, so the simulated
    // event carries both.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key),
                    key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    // Comparing the whole list also catches a key that opens the link twice.
    QCOMPARE(opened, QList<QUrl>({QUrl(url)}));
    // The key opened the link and did not press OK.
    QVERIFY(form.isVisible());
  }

  // Walks the form's accessible children and uses each link as a screen reader would: it must be
  // focusable, have a description and offer pressing as its single action.
  void LinksAreLinksToAssistiveTechnology() {
    TAboutForm form;
    QList<QUrl> opened;
    form.SetLinkOpener([&opened](const QUrl& u) { opened << u; });
    ShowAndActivate(form);
    QStringList links;
    QAccessibleInterface* root = QAccessible::queryAccessibleInterface(&form);
    QVERIFY(root != nullptr);
    for (int i = 0; i < root->childCount(); ++i) {
      QAccessibleInterface* child = root->child(i);
      if (child->role() != QAccessible::Link) continue;
      links << child->text(QAccessible::Name);
      QVERIFY(child->state().focusable);
      QVERIFY(!child->text(QAccessible::Description).isEmpty());
      QCOMPARE(child->actionInterface()->actionNames(),
               QStringList({QAccessibleActionInterface::pressAction()}));
      // Pressing through the accessible interface has to reach the same opener as a mouse click;
      // the three presses are counted after the loop.
      child->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    }
    // The order counts too: the links must be met as home, mail, credit.
    QCOMPARE(links, QStringList(
                        {form.URLMy()->text(), form.URLEmail()->text(), form.URLCredit()->text()}));
    QCOMPARE(opened.size(), 3);
  }

  void EscapeDoesNothingOkCloses() {
    TAboutForm form;
    bool still_open_after_escape = false;
    // exec() blocks until the dialog closes, so the input is queued beforehand and runs once the
    // dialog's event loop does.
    QTimer::singleShot(0, &form, [&] {
      // This test does not wait for activation, so there may be no focused widget yet; the form
      // itself then takes the key.
      QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &form,
                      Qt::Key_Escape);
      // Stored and checked after exec(): a failing QVERIFY in here would leave the lambda before
      // OK is clicked.
      still_open_after_escape = form.isVisible();
      QTest::mouseClick(form.OKBtn(), Qt::LeftButton);
    });
    // The result -1 differs from Accepted, so a timeout fails the comparison below. Passing the
    // form as context drops the timer if the form is destroyed first.
    QTimer::singleShot(5000, &form, [&form] { form.done(-1); });  // never hang on a failure
    const int result = form.exec();
    QVERIFY(still_open_after_escape);
    QCOMPARE(result, int(QDialog::Accepted));
    QVERIFY(form.isHidden());
  }

  void EnterAndSpacePressOk_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("enter") << int(Qt::Key_Return);
    QTest::newRow("keypad enter") << int(Qt::Key_Enter);
    QTest::newRow("space") << int(Qt::Key_Space);
  }

  void EnterAndSpacePressOk() {
    QFETCH(int, key);
    TAboutForm form;
    ShowAndActivate(form);
    // No Tab is sent first: OK has the focus from the start, so the key goes straight to it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    QVERIFY(form.isHidden());
    QCOMPARE(form.result(), int(QDialog::Accepted));
  }

  // Closing hides the form without destroying it, and a second showing must put the focus back on
  // OK.
  void ShownAgainWithTheSameContents() {
    TAboutForm form;
    ShowAndActivate(form);
    const QString version = form.VerLabel()->text();
    form.OKBtnClick();
    QVERIFY(form.isHidden());
    ShowAndActivate(form);
    QCOMPARE(form.VerLabel()->text(), version);
    QCOMPARE(QApplication::focusWidget(), form.OKBtn());
  }

  void FlagRunsFromCreation() {
    TAboutForm form;
    QVERIFY(form.FlagAni()->IsRunning());
    const int first = form.FlagAni()->CurrentFrame();
    // The form is never shown here, so the flag must run without being visible. At 150 ms a frame,
    // one second leaves room for several changes.
    QTRY_VERIFY_WITH_TIMEOUT(form.FlagAni()->CurrentFrame() != first, 1000);
  }

  void ShadowFollowsTheBox() {
    TAboutForm form;
    ShowAndActivate(form);
    QTRY_VERIFY_WITH_TIMEOUT(form.Shadow()->IsShown(), 2000);
    const QRect frame = form.frameGeometry();
    const QRect right = form.Shadow()->RightStrip()->geometry();
    const QRect bottom = form.Shadow()->BottomStrip()->geometry();
    // The right strip starts 6 pixels below the frame's top and ends 6 below its bottom, so it
    // covers the corner. The bottom strip starts 6 pixels in and stops at the frame's right edge,
    // so the two meet without overlapping.
    QCOMPARE(right, QRect(frame.right() + 1, frame.top() + 6, 6, frame.height()));
    QCOMPARE(bottom, QRect(frame.left() + 6, frame.bottom() + 1, frame.width() - 6, 6));
    // Every second pixel only, in one pattern across both strips.
    const QRegion mask = form.Shadow()->RightStrip()->mask();
    // Side neighbours differ and diagonal neighbours match, which makes a checkerboard.
    QVERIFY(mask.contains(QPoint(0, 0)) != mask.contains(QPoint(1, 0)));
    QVERIFY(mask.contains(QPoint(0, 0)) == mask.contains(QPoint(1, 1)));
    // The pattern is tied to screen coordinates, so both strips line up. With the strip at (400,
    // 106) the sum is even and its first pixel is set; at (401, 106) it is clear.
    QCOMPARE(mask.contains(QPoint(0, 0)), ((right.x() + right.y()) & 1) == 0);

    form.move(form.pos() + QPoint(30, 20));
    // The window system may report the move late, so the strip's new place is polled for.
    QTRY_VERIFY_WITH_TIMEOUT(
        form.Shadow()->RightStrip()->geometry().left() == form.frameGeometry().right() + 1, 2000);
    QVERIFY(form.Shadow()->IsShown());
    form.OKBtnClick();
    QVERIFY(!form.Shadow()->IsShown());
  }
};

}  // namespace ratiokit

// QTEST_MAIN creates the QApplication that widgets need. The class is defined in a .cpp file, so
// its generated meta-object code, through which QTest finds the slots, has to be included below.
QTEST_MAIN(ratiokit::AboutFormTest)
#include "about_form_test.moc"
