/*
 * The menu button pushes the storyboard's menu screen, when one can be made and a navigation
 * controller exists, then applies the full-screen ad pacing.
 */
#include "scans/home/ViewController.h"

#include "ads/FullAdsCount.h"

#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"

void ViewController::menuBtn(QObject* /*sender*/) {
    auto menu = storyboard() ? storyboard()->instantiateViewController(QStringLiteral("MenuViewController"))
                             : nullptr;
    if (menu && navigationController())
        navigationController()->pushViewController(menu, false);
    // The pacing runs on every press, even when no menu was pushed.
    applyFullAdsPacing(std::static_pointer_cast<ViewController>(sharedFromThis()));
}
