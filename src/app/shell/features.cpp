#include "app/shell/features.h"

namespace penvox {

Features::Features(FeatureContext context)
    : points(context),
      background(context),
      layout(context, background),
      frame(context),
      tray(context),
      themes(context),
      player(context),
      tips(context),
      largeFont(context),
      panel(context, layout, themes, tips, largeFont, points, background),
      wizard(context),
      updates(context),
      help(context),
      writing(context, themes, panel, background),
      backup(context),
      saving(context, writing, backup),
      opening(context, writing, player),
      recorder(context, backup),
      names(context),
      conversion(context),
      printing(context),
      statistics(context, backup),
      insertions(context),
      search(context, insertions),
      entries(context, insertions),
      keys(context, insertions, search, largeFont),
      hotKeys(context, writing, entries, layout),
      relay(context, insertions),
      mainTick(context, relay),
      translation(context, insertions) {
    writing.setSaving(saving);
}

}  // namespace penvox
