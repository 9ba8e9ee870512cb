#pragma once

// The kind of link the device can reach a network over; a wired link counts as Wi-Fi.
enum class NetworkConnection { None, WiFi, Cellular };
