#include "app/shell/features.h"

namespace penvox {

Features::Features(FeatureContext context)
    : points(context, context.clock()),
      background(context, context.dialogs()),
      layout(context, background),
      frame(context),
      tray(context),
      themes(context, context.dialogs()),
      player(context, context.dialogs(), context.sound()),
      tips(context, context.dialogs(), context.desktop(), context.clock()),
      largeFont(context),
      panel(context, context.dialogs(), layout, themes, tips, largeFont, points, background),
      wizard(context),
      updates(context, context.network()),
      help(context, context.dialogs(), context.desktop()),
      writing(context, context.dialogs(), context.globalKeys(), themes, panel, background),
      backup(context, context.dialogs(), context.desktop()),
      saving(context, context.dialogs(), writing, backup),
      opening(context, context.dialogs(), context.desktop(), writing, player),
      recorder(context, context.dialogs(), context.clock(), context.sound(), backup),
      names(context, context.dialogs(), context.desktop(), context.clock()),
      conversion(context, context.dialogs()),
      printing(context, context.printer()),
      statistics(context, backup),
      insertions(context, context.dialogs(), context.desktop()),
      search(context, context.dialogs(), insertions),
      entries(context, insertions),
      keys(context, context.sound(), insertions, search, largeFont),
      hotKeys(context, context.dialogs(), context.globalKeys(), writing, entries, layout),
      relay(context, context.dialogs(), insertions),
      mainTick(context, relay),
      translation(context, context.network(), insertions) {
    writing.setSaving(saving);
}

}  // namespace penvox
