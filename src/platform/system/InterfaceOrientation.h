#pragma once

// Which way up the interface is shown.
enum class InterfaceOrientation { Portrait, Landscape };
