#pragma once

// Registers the storyboard "Main": its scenes by identifier and its initial scene.
void registerMainStoryboard();
