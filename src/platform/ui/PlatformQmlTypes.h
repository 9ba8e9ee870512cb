#pragma once

// Registers the layer's QML module "Glyphora.Platform" (its C++ types and scenes) once per process.
void registerPlatformQmlTypes();
