#include "app/AppDelegate.h"
#include "glyphora/MainStoryboard.h"
#include "platform/runtime/Application.h"

int main(int argc, char** argv) {
    registerMainStoryboard();
    return Application::main(argc, argv, AppDelegate::staticMetaObject);
}
