#pragma once
// Installs the factories of the chrome pieces that the shell library builds, so that the
// home view and the lesson list place the real ones.
namespace ChromeSet {
void install();
}
