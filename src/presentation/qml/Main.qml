import QtQuick
import QtQuick.Controls
import TavikRivo.State
import TavikRivo.Controls
import TavikRivo

// The root view: the loading shell while the device settings load, the error shell when they
// fail, the routed application once they are there. The one place that reads the application
// context: every page gets its parts from here.
ApplicationWindow {
    id: window
    width: 390
    height: 844
    visible: true
    title: "Tavik Rivo"
    color: AppTheme.page

    RootShell {
        id: root
        parts: App.parts
    }

    Loader {
        objectName: "loadingShellLoader"
        anchors.fill: parent
        active: root.shell === RootShell.Loading
        sourceComponent: LoadingShell {}
    }

    Loader {
        objectName: "errorShellLoader"
        anchors.fill: parent
        active: root.shell === RootShell.Error
        sourceComponent: ErrorShell {
            text: root.errorText // qmllint disable unqualified
        }
    }

    Loader {
        objectName: "routedAppLoader"
        anchors.fill: parent
        focus: true
        active: root.shell === RootShell.Routed
        sourceComponent: RoutedApp {
            router: root.router // qmllint disable unqualified
            parts: App.parts
        }
    }
}
