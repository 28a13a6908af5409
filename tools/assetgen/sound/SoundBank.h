#pragma once

#include <filesystem>

// Synthesises every sound of the game (effects, the heartbeat loop and the three music tracks),
// encodes each as OGG Vorbis and writes it into outDir / "sound". The output bytes depend only on
// the code, so two runs produce identical files. Returns false if any file could not be written.
bool writeSoundAssets(const std::filesystem::path& outDir);
