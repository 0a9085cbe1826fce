#include "app/shell/features.h"

namespace penvox {

Features::Features(FeatureContext context)
    : points(context),
      background(context),
      layout(context, background, points),
      frame(context),
      tray(context),
      themes(context),
      player(context),
      tips(context),
      largeFont(context, points),
      panel(context, layout, themes, tips, largeFont, points, background),
      wizard(context),
      updates(context),
      help(context),
      backup(context),
      writing(context, themes, panel, background, backup, points),
      saving(context, writing, backup),
      opening(context, writing, player, points),
      recorder(context, backup, points),
      names(context),
      conversion(context),
      printing(context),
      counts(context),
      milestones(context, points),
      insertions(context, points),
      search(context, insertions),
      entries(context, insertions),
      keys(context, insertions, search, largeFont),
      hotKeys(context, writing, entries, layout),
      relay(context, insertions),
      mainTick(context, relay, points),
      translation(context, insertions) {
    writing.setSaving(saving);
}

}  // namespace penvox
