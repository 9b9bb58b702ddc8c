#include "core/utils/RendererChoice.h"

#include <QTest>

using Backend = RendererChoice::Backend;
Q_DECLARE_METATYPE(Backend)

class TestRendererChoice : public QObject
{
    Q_OBJECT

private slots:
    void decide_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("environment");
        QTest::addColumn<QString>("glRenderer");
        QTest::addColumn<bool>("probes");
        QTest::addColumn<Backend>("backend");

        const QString llvmpipe = QStringLiteral("llvmpipe (LLVM 15.0.6, 256 bits)");
        const QString intel = QStringLiteral("Mesa Intel(R) UHD Graphics 620 (KBL GT2)");
        QTest::newRow("llvmpipe") << QString() << QString() << llvmpipe << true
                                  << Backend::Software;
        QTest::newRow("softpipe") << QString() << QString() << QStringLiteral("softpipe") << true
                                  << Backend::Software;
        QTest::newRow("swrast") << QString() << QString()
                                << QStringLiteral("Mesa DRI swrast (old classic)") << true
                                << Backend::Software;
        QTest::newRow("Apple software")
            << QString() << QString() << QStringLiteral("Apple Software Rasterizer") << true
            << Backend::Software;
        QTest::newRow("upper case")
            << QString() << QString() << QStringLiteral("LLVMPIPE") << true << Backend::Software;
        QTest::newRow("no OpenGL at all")
            << QString() << QString() << QString() << true << Backend::Software;
        QTest::newRow("hardware GPU")
            << QString() << QString() << intel << true << Backend::Default;
        QTest::newRow("virgl is hardware")
            << QString() << QString() << QStringLiteral("virgl (AMD Radeon)") << true
            << Backend::Default;
        QTest::newRow("option software on a GPU")
            << QStringLiteral("software") << QString() << intel << false << Backend::Software;
        QTest::newRow("option opengl on llvmpipe")
            << QStringLiteral("opengl") << QString() << llvmpipe << false << Backend::OpenGL;
        QTest::newRow("option outranks the environment")
            << QStringLiteral("opengl") << QStringLiteral("software") << llvmpipe << false
            << Backend::OpenGL;
        QTest::newRow("environment software")
            << QString() << QStringLiteral("software") << intel << false << Backend::Default;
        QTest::newRow("environment rhi on llvmpipe")
            << QString() << QStringLiteral("rhi") << llvmpipe << false << Backend::Default;
    }

    void decide()
    {
        QFETCH(QString, option);
        QFETCH(QString, environment);
        QFETCH(QString, glRenderer);
        QFETCH(bool, probes);
        QFETCH(Backend, backend);

        int probeCount = 0;
        const RendererChoice choice =
            RendererChoice::decide(option, environment, [&probeCount, glRenderer] {
                ++probeCount;
                return glRenderer;
            });
        QCOMPARE(choice.backend, backend);
        // The probe costs a context; it runs only when nothing explicit decides.
        QCOMPARE(probeCount, probes ? 1 : 0);
        // The log line names what decided.
        const QString cause = !option.isEmpty()        ? QStringLiteral("--renderer")
                              : !environment.isEmpty() ? QStringLiteral("QT_QUICK_BACKEND")
                              : glRenderer.isEmpty()   ? QStringLiteral("no OpenGL")
                                                       : glRenderer;
        QVERIFY2(choice.reason.contains(cause), qPrintable(choice.reason));
    }

    void options()
    {
        QVERIFY(RendererChoice::isValidOption(QStringLiteral("software")));
        QVERIFY(RendererChoice::isValidOption(QStringLiteral("opengl")));
        QVERIFY(!RendererChoice::isValidOption(QStringLiteral("vulkan")));
        QVERIFY(!RendererChoice::isValidOption(QStringLiteral("Software")));
        QVERIFY(!RendererChoice::isValidOption(QString()));
    }
};

QTEST_GUILESS_MAIN(TestRendererChoice)
#include "tst_renderer_choice.moc"
