#include "presentation/AppQmlModules.h"

#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <memory>

// The compact loading ring as drawn: it fills its 20 x 20 box with a thin ring.
class TstLoadingRing : public QObject
{
    Q_OBJECT

private slots:
    void fillsItsBoxWithAThinRing()
    {
        QQuickWindow window;
        window.setColor(Qt::black);
        window.resize(40, 40);
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/"));
        QQmlComponent component(&engine);
        component.setData("import TavikRivo\nLoadingRing { x: 10; y: 10; width: 20; height: 20; "
                          "running: false }",
                          QUrl::fromLocalFile(QStringLiteral("/probe/Ring.qml")));
        std::unique_ptr<QQuickItem> ring(qobject_cast<QQuickItem *>(component.create()));
        QVERIFY2(ring, qPrintable(component.errorString()));
        ring->setParentItem(window.contentItem());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        // The canvas paints asynchronously: wait for a frame with the ring in it.
        QImage frame;
        QRect painted;
        auto isRing = [](QColor c) { return c.red() > 90 && c.red() > c.blue() + 40; };
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                frame = window.grabWindow();
                painted = QRect();
                for (int y = 0; y < frame.height(); ++y)
                    for (int x = 0; x < frame.width(); ++x)
                        if (isRing(frame.pixelColor(x, y)))
                            painted |= QRect(x, y, 1, 1);
                return painted.isValid();
            }(),
            5000);

        // The ring reaches the edges of its 20 x 20 box (the Material spinner drew an 8 px dot).
        QVERIFY2(painted.width() >= 18 && painted.height() >= 18,
                 qPrintable(QStringLiteral("%1x%2").arg(painted.width()).arg(painted.height())));
        QVERIFY(QRect(10, 10, 20, 20).contains(painted));
        // A 2 px stroke: the middle is empty and the left side of the ring is thin.
        QVERIFY(!isRing(frame.pixelColor(20, 20)));
        int stroke = 0;
        for (int x = 10; x < 20; ++x)
            stroke += isRing(frame.pixelColor(x, 20)) ? 1 : 0;
        QVERIFY2(stroke >= 1 && stroke <= 3, qPrintable(QString::number(stroke)));
    }
};

QTEST_MAIN(TstLoadingRing)
#include "tst_loading_ring.moc"
