// Mounting and releasing the removable USB drive.
#pragma once

// Releases one mount of the USB drive; returns 1.
int unmount_usb();
