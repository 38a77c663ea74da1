#!/usr/bin/env bash
# Checks that every include of the program's own headers goes down the layers,
# never up: app/ may include everything; switching/ the layers below it;
# catalogue/ platform/ and resources/; platform/ resources/; resources/ nothing
# of ours (its headers are read by the resource compiler too). Prints each
# include that breaks the rule and exits non-zero when there is one.
set -euo pipefail
cd "$(dirname "$0")/.."

declare -A allowed=(
  [switching]="switching catalogue platform resources"
  [catalogue]="catalogue platform resources"
  [platform]="platform resources"
  [resources]="resources"
)
status=0
for layer in "${!allowed[@]}"; do
  while IFS=: read -r file line include; do
    target=$(sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]+"([a-z_]+)\/.*/\1/' <<<"$include")
    case " ${allowed[$layer]} " in
      *" $target "*) ;;
      *) echo "check-layers: $file:$line includes $target/ ($include); $layer/ may include only ${allowed[$layer]}"
         status=1 ;;
    esac
  done < <(grep -n -E '^[[:space:]]*#[[:space:]]*include[[:space:]]+"[a-z_]+/' "$layer"/* 2>/dev/null || true)
done
[ $status -eq 0 ] && echo "check-layers: every include goes down the layers"
exit $status
