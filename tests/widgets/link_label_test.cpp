/*
 * Sends mouse events to a LinkLabel inside a small window and checks when it opens its target,
 * which colour it has and how it looks. Each test builds its own Scene, whose opener collects the
 * addresses in a list instead of passing them on. A press turns the link red; the release decides
 * whether anything opens, and turns it blue again.
 */
#include <QApplication>
#include <QTest>

#include "app/widgets/link_label.h"

namespace ratiokit {

namespace {

// The window owns the link as its child, so the pointer is never deleted here. Members are
// initialised in the order declared, so window has to stay above link, whose constructor takes it
// as parent.
struct Scene {
  QWidget window;
  LinkLabel* link;
  QList<QUrl> opened;

  Scene(const QString& caption, const QString& target)
      : link(new LinkLabel(caption, target, &window)) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(11);
    window.setFont(f);
    window.resize(300, 80);
    link->move(20, 20);
    // Comes after the window's font is set, because the link inherits that font and its size
    // depends on it.
    link->adjustSize();
    // The lambda keeps this, so the Scene must stay where it was built for as long as the link can
    // open something.
    link->setOpener([this](const QUrl& url) { opened << url; });
    window.show();
  }

  // The link's state is read from its palette, so no painting is needed to tell blue from red.
  QColor Colour() const { return link->palette().color(QPalette::WindowText); }
  QPoint Inside() const { return link->rect().center(); }
};

}  // namespace

class LinkLabelTest : public QObject {
  Q_OBJECT

 private slots:
  void ReleaseOverLinkOpensTarget_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QUrl>("expected");
    QTest::newRow("mail") << QStringLiteral("team@example.org")
                          << QStringLiteral("mailto:team@example.org")
                          << QUrl(QStringLiteral("mailto:team@example.org"));
    QTest::newRow("web") << QStringLiteral("the home page")
                         << QStringLiteral("https://example.org/ratiokit/")
                         << QUrl(QStringLiteral("https://example.org/ratiokit/"));
    // With an empty target the caption itself serves as the address.
    QTest::newRow("no target opens the caption")
        << QStringLiteral("https://example.org/about") << QString()
        << QUrl(QStringLiteral("https://example.org/about"));
  }

  void ReleaseOverLinkOpensTarget() {
    QFETCH(QString, caption);
    QFETCH(QString, target);
    Scene scene(caption, target);
    QCOMPARE(scene.Colour(), QColor(Qt::blue));
    QTest::mousePress(scene.link, Qt::LeftButton, {}, scene.Inside());
    QCOMPARE(scene.Colour(), QColor(Qt::red));
    // The press alone must not open anything, so the user can still drag away.
    QVERIFY(scene.opened.isEmpty());
    QTest::mouseRelease(scene.link, Qt::LeftButton, {}, scene.Inside());
    QCOMPARE(scene.opened.size(), 1);
    QTEST(scene.opened.first(), "expected");
    QCOMPARE(scene.Colour(), QColor(Qt::blue));
  }

  void ReleaseOutsideOpensNothing() {
    Scene scene(QStringLiteral("team@example.org"), QStringLiteral("mailto:team@example.org"));
    QTest::mousePress(scene.link, Qt::LeftButton, {}, scene.Inside());
    QTest::mouseMove(scene.link, QPoint(scene.link->width() + 30, scene.Inside().y()));
    // The link stays red while the button is held, even with the pointer 30 pixels past its edge.
    QCOMPARE(scene.Colour(), QColor(Qt::red));
    QTest::mouseRelease(scene.link, Qt::LeftButton, {},
                        QPoint(scene.link->width() + 30, scene.Inside().y()));
    QVERIFY(scene.opened.isEmpty());
    QCOMPARE(scene.Colour(), QColor(Qt::blue));
    QVERIFY(!scene.link->isPressed());
  }

  // A release with no press before it, as when a drag began elsewhere, must not count as a click.
  void ReleaseWithoutPressOpensNothing() {
    Scene scene(QStringLiteral("x"), QStringLiteral("https://example.org/"));
    QTest::mouseRelease(scene.link, Qt::LeftButton, {}, scene.Inside());
    QVERIFY(scene.opened.isEmpty());
  }

  void HoverStaysBlue() {
    Scene scene(QStringLiteral("x"), QStringLiteral("https://example.org/"));
    QTest::mouseMove(scene.link, scene.Inside());
    QCOMPARE(scene.Colour(), QColor(Qt::blue));
    // A point in the window well away from the one-letter link, which sits at (20, 20).
    QTest::mouseMove(&scene.window, QPoint(250, 70));
    QCOMPARE(scene.Colour(), QColor(Qt::blue));
  }

  void LooksLikeALinkInTheParentsFont() {
    Scene scene(QStringLiteral("x"), QStringLiteral("https://example.org/"));
    QVERIFY(scene.link->font().underline());
    // The underline must be added to the inherited font: size and family still come from the
    // window.
    QCOMPARE(scene.link->font().pixelSize(), 11);
    QCOMPARE(scene.link->font().family(), scene.window.font().family());
    QCOMPARE(scene.link->cursor().shape(), Qt::PointingHandCursor);
  }
};

}  // namespace ratiokit

QTEST_MAIN(ratiokit::LinkLabelTest)
#include "link_label_test.moc"
