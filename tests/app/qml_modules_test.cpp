/*
 * Checks, once per listed module, that a brand-new QQmlEngine can import the module and use one of
 * its C++ types as a property type, so a registration that does not happen on import shows up as a
 * failed create whose error text the test prints.
 */
#include <QQmlComponent>
#include <QQmlEngine>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {
// One parameter: the QML import URI, and the name of a C++ type that module must expose to QML.
struct ModuleCase {
    const char* uri;
    const char* cppType;
};
} // namespace

// Each of the app's QML modules registers its C++ types the first time a scene imports it, in an engine of
// its own, with nothing registered beforehand by hand.
class QmlModules : public ::testing::TestWithParam<ModuleCase> {};

TEST_P(QmlModules, RegisterThemselvesWhenAFreshEngineImportsThem) {
    QQmlEngine engine;
    // Adds the resource prefix under which the module imports are looked up.
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent component(&engine);
    // The generated scene declares a property of the C++ type with a null value, so creation
    // succeeds only if the import resolved and the type name is known, e.g. "import QtQml",
    // "import <uri>", "QtObject { property AlertController probe: null }".
    component.setData(QStringLiteral("import QtQml\nimport %1\nQtObject { property %2 probe: null }\n")
                          .arg(QLatin1String(GetParam().uri), QLatin1String(GetParam().cppType))
                          .toUtf8(),
                      QUrl(QStringLiteral("qrc:/ModuleProbe.qml")));
    // create() gives null on any import or type error; otherwise the unique_ptr deletes the object
    // at the end of the test.
    std::unique_ptr<QObject> probe(component.create());
    EXPECT_NE(probe, nullptr) << component.errorString().toStdString();
}

INSTANTIATE_TEST_SUITE_P(EveryModule, QmlModules,
                         ::testing::Values(ModuleCase{"Glyphora.Platform", "AlertController"},
                                           ModuleCase{"Glyphora.Platform.Ads", "FullScreenAdViewController"},
                                           ModuleCase{"Glyphora.Platform.Mail", "MailComposeViewController"},
                                           ModuleCase{"Glyphora.Platform.Pickers", "ImagePickerController"},
                                           ModuleCase{"Glyphora.Scans", "ViewController"},
                                           ModuleCase{"Glyphora.Menu", "MenuViewController"},
                                           ModuleCase{"Glyphora.Launch", "SplashVC"}),
                         [](const ::testing::TestParamInfo<ModuleCase>& info) {
                             // Names each instance after its C++ type, so the listed types must
                             // stay distinct and usable as test name characters.
                             return std::string(info.param.cppType);
                         });
