#pragma once
// Where this platform keeps the game's files. Resources are read through SDL's file layer; on
// Android they are the APK's assets (at its root, under their assets/ paths: "Brixel/Tut_1.json")
// and the data folder is the app's internal storage. Call once at start, before anything reads a
// resource or the data folder; a --data-dir given after it still wins.
namespace engine {

void UsePlatformStorage();

}  // namespace engine
