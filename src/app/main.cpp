#include "app/AppDelegate.h"
#include "app/MainStoryboard.h"
#include "platform/Application.h"

// Registers the "Main" storyboard before handing control to the application with AppDelegate as
// its delegate class.
int main(int argc, char** argv) {
    registerMainStoryboard();
    return Application::main(argc, argv, AppDelegate::staticMetaObject);
}
