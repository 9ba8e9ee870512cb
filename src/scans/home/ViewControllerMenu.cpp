#include "scans/home/ViewController.h"

#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"

void ViewController::menuBtn(QObject* /*sender*/) {
    auto menu = storyboard() ? storyboard()->instantiateViewController(QStringLiteral("MenuViewController"))
                             : nullptr;
    if (menu && navigationController())
        navigationController()->pushViewController(menu, false);
    // The full-screen ad pacing step (count the tap, and over the home screen ask for an ad on every
    // second one) comes here with the advertising; it runs also when nothing was pushed.
}
