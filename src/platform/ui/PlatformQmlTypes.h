#pragma once

// Registers the layer's own QML types (module "Glyphora.Platform") once per process.
void registerPlatformQmlTypes();
