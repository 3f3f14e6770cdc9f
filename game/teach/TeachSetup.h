// The tutorial runner's place in the game: the tutorials read from the content, the five kinds of step
// registered, and the end of a tutorial letting the stage scripts go on (the script action that started it
// held them).
#pragma once

namespace moq {

struct TeachSetup {
  static constexpr const char* kTeachDataFile = "teachData.bin";

  // At start-up, once the content folder is known: reads "teachData.bin" once (content without one has
  // no tutorials), registers the step kinds, installs the end callback that clears the fight driver's
  // script hold and puts the overlay on the UI's tutorial layer of the running scene. Calling it again
  // changes nothing.
  static void install();
  // A stage is loading: a tutorial of the scene that goes away ends without its end callback (the new
  // scene's driver starts without a script hold).
  static void onStageLoad();
};

}  // namespace moq
