/*
 * Checks the decision tables for the rendering backend and for the render loop that goes with it.
 * RendererChoice::decide gets the command-line option, the environment value, whether a GPU device
 * exists and a callable that yields the OpenGL renderer's name; the rows let them decide in that
 * order. The callable passed here returns a fixed name and counts its calls, so the tests create
 * no OpenGL context. renderLoopFor takes a backend, the environment value and the loop already
 * named, and returns empty bytes where Qt's choice stands.
 */
#include "platform/RendererChoice.h"

#include <QTest>

using Backend = RendererChoice::Backend;
// Makes Backend usable as a column type of the test tables. The macro must stand outside any
// namespace.
Q_DECLARE_METATYPE(Backend)

class TestRendererChoice : public QObject
{
    Q_OBJECT

private slots:
    // The glRenderer column is filled even in rows where the probe must not run, so that a
    // decision wrongly based on it shows up as a wrong backend.
    void decide_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("environment");
        QTest::addColumn<bool>("gpuDevice");
        QTest::addColumn<QString>("glRenderer");
        QTest::addColumn<bool>("probes");
        QTest::addColumn<Backend>("backend");

        const QString llvmpipe = QStringLiteral("llvmpipe (LLVM 15.0.6, 256 bits)");
        const QString intel = QStringLiteral("Mesa Intel(R) UHD Graphics 620 (KBL GT2)");
        // Down to the virgl row there is a GPU device but neither option nor environment value, so
        // the probed name alone decides.
        QTest::newRow("llvmpipe") << QString() << QString() << true << llvmpipe << true
                                  << Backend::Software;
        QTest::newRow("softpipe") << QString() << QString() << true << QStringLiteral("softpipe")
                                  << true << Backend::Software;
        // The name of the rasterizer has to be found inside a longer text.
        QTest::newRow("swrast") << QString() << QString() << true
                                << QStringLiteral("Mesa DRI swrast (old classic)") << true
                                << Backend::Software;
        QTest::newRow("Apple software")
            << QString() << QString() << true << QStringLiteral("Apple Software Rasterizer") << true
            << Backend::Software;
        QTest::newRow("upper case") << QString() << QString() << true << QStringLiteral("LLVMPIPE")
                                    << true << Backend::Software;
        // An empty name stands for a probe that got no OpenGL; software is then what remains.
        QTest::newRow("no OpenGL at all")
            << QString() << QString() << true << QString() << true << Backend::Software;
        QTest::newRow("hardware GPU")
            << QString() << QString() << true << intel << true << Backend::Default;
        // virgl hands the drawing of a virtual machine to the host's GPU, so it must not be taken
        // for a software rasterizer.
        QTest::newRow("virgl is hardware")
            << QString() << QString() << true << QStringLiteral("virgl (AMD Radeon)") << true
            << Backend::Default;
        QTest::newRow("option software on a GPU") << QStringLiteral("software") << QString() << true
                                                  << intel << false << Backend::Software;
        QTest::newRow("option opengl on llvmpipe") << QStringLiteral("opengl") << QString() << true
                                                   << llvmpipe << false << Backend::OpenGL;
        QTest::newRow("option outranks the environment")
            << QStringLiteral("opengl") << QStringLiteral("software") << true << llvmpipe << false
            << Backend::OpenGL;
        // Default although the variable says software: Qt Quick reads QT_QUICK_BACKEND itself, so
        // the choice is left to it.
        QTest::newRow("environment software") << QString() << QStringLiteral("software") << true
                                              << intel << false << Backend::Default;
        // Without a GPU device OpenGL can only be a software rasterizer: no probe.
        QTest::newRow("no GPU device")
            << QString() << QString() << false << intel << false << Backend::Software;
        // An explicit option also outranks the missing device, which would otherwise lead to
        // Software.
        QTest::newRow("option opengl without a GPU device")
            << QStringLiteral("opengl") << QString() << false << llvmpipe << false
            << Backend::OpenGL;
        QTest::newRow("environment without a GPU device")
            << QString() << QStringLiteral("software") << false << llvmpipe << false
            << Backend::Default;
        QTest::newRow("environment rhi on llvmpipe")
            << QString() << QStringLiteral("rhi") << true << llvmpipe << false << Backend::Default;
    }

    void decide()
    {
        QFETCH(bool, gpuDevice);
        QFETCH(QString, option);
        QFETCH(QString, environment);
        QFETCH(QString, glRenderer);
        QFETCH(bool, probes);
        QFETCH(Backend, backend);

        // Counted by reference from inside the probe, while the name is captured by value.
        int probeCount = 0;
        const RendererChoice choice =
            RendererChoice::decide(option, environment, gpuDevice, [&probeCount, glRenderer] {
                ++probeCount;
                return glRenderer;
            });
        QCOMPARE(choice.backend, backend);
        // The probe costs a context; it runs only when nothing explicit decides.
        QCOMPARE(probeCount, probes ? 1 : 0);
        // The log line names what decided.
        const QString cause = !option.isEmpty()        ? QStringLiteral("--renderer")
                              : !environment.isEmpty() ? QStringLiteral("QT_QUICK_BACKEND")
                              : !gpuDevice             ? QStringLiteral("no GPU device")
                              : glRenderer.isEmpty()   ? QStringLiteral("no OpenGL")
                                                       : glRenderer;
        // The cause above follows the order of precedence. With no option, no environment value
        // and a GPU device, the renderer name "softpipe" must appear in the reason; with the
        // option set, "--renderer" must appear instead.
        QVERIFY2(choice.reason.contains(cause), qPrintable(choice.reason));
    }

    // The software renderer gets a render thread of its own unless QSG_RENDER_LOOP names a
    // loop; other backends keep Qt's choice.
    void renderLoop_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<QString>("environment");
        QTest::addColumn<QByteArray>("renderLoop");
        // Empty bytes in the chosen column mean that no loop is to be set.
        QTest::addColumn<QByteArray>("chosen");
        const QByteArray threaded("threaded");
        QTest::newRow("software chosen")
            << Backend::Software << QString() << QByteArray() << threaded;
        // The backend is Default here, so the environment value has to be looked at too: Qt will
        // draw in software all the same.
        QTest::newRow("QT_QUICK_BACKEND software")
            << Backend::Default << QStringLiteral("software") << QByteArray() << threaded;
        // The result is empty, not "basic": a loop that is already named needs no setting.
        QTest::newRow("loop named: kept")
            << Backend::Software << QString() << QByteArray("basic") << QByteArray();
        QTest::newRow("OpenGL") << Backend::OpenGL << QString() << QByteArray() << QByteArray();
        QTest::newRow("default on a GPU")
            << Backend::Default << QString() << QByteArray() << QByteArray();
        QTest::newRow("QT_QUICK_BACKEND rhi")
            << Backend::Default << QStringLiteral("rhi") << QByteArray() << QByteArray();
    }
    void renderLoop()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, environment);
        QFETCH(QByteArray, renderLoop);
        QFETCH(QByteArray, chosen);
        QCOMPARE(RendererChoice::renderLoopFor(backend, environment, renderLoop), chosen);
    }

    // Option values are matched exactly, in lower case. The empty string is no valid value,
    // although decide takes it to mean that no option was given.
    void options()
    {
        QVERIFY(RendererChoice::isValidOption(QStringLiteral("software")));
        QVERIFY(RendererChoice::isValidOption(QStringLiteral("opengl")));
        QVERIFY(!RendererChoice::isValidOption(QStringLiteral("vulkan")));
        QVERIFY(!RendererChoice::isValidOption(QStringLiteral("Software")));
        QVERIFY(!RendererChoice::isValidOption(QString()));
    }
};

// The decisions depend on the arguments alone, so the test runs without a display.
QTEST_GUILESS_MAIN(TestRendererChoice)
#include "tst_renderer_choice.moc"
