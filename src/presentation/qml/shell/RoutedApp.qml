import QtQuick
import QtQuick.Controls
import TavikRivo.State
import TavikRivo.Controls
import TavikRivo

// The routed application: a page stack that mirrors the router's stack. The router decides
// every move; this view only lays the pages it names, each with the application's parts.
Item {
    id: app
    objectName: "routedApp"
    property Router router
    required property ScreenParts parts

    // What a page of `path` is built with: its route's properties and the parts.
    function pageProperties(path) {
        const properties = app.router.pageProperties(path)
        properties.parts = app.parts
        return properties
    }

    // The desktop's back keys, for every page that does not use them itself. Only the first
    // press of a held key goes back; its auto-repeats are swallowed, so a held key leaves one
    // page, not the whole stack.
    focus: true
    Keys.onPressed: event => {
        const back = event.key === Qt.Key_Escape || event.key === Qt.Key_Back
                     || (event.key === Qt.Key_Left && (event.modifiers & Qt.AltModifier))
        if (!back || !app.router)
            return
        if (event.isAutoRepeat || app.router.back())
            event.accepted = true
    }

    Binding {
        target: app.router
        property: "viewSize"
        value: Qt.size(app.width, app.height)
        when: app.router !== null && app.width > 0 && app.height > 0
    }

    StackView {
        id: stack
        objectName: "pageStack"
        anchors.fill: parent
        focus: true
    }

    Connections {
        target: app.router
        function onReplaced(path) {
            stack.replace(null, app.router.pageUrl(path), app.pageProperties(path));
        }
        function onPushed(path) {
            stack.push(app.router.pageUrl(path), app.pageProperties(path));
        }
        function onPopped() {
            stack.pop();
        }
        function onNotice(text) {
            notices.show(text, 4000);
        }
    }

    SnackBar {
        id: notices
        objectName: "routerNotice"
    }

    Component.onCompleted: {
        for (const path of app.router.stack)
            stack.push(app.router.pageUrl(path), app.pageProperties(path), StackView.Immediate);
    }
}
