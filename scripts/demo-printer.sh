#!/usr/bin/env bash
# For trying the production page: makes sure the system's print scheduler is
# running and has a queue "PDF" that writes every job as a PDF file into the
# printing user's ~/PDF folder. Choose "PDF" under "TestSettings".
set -euo pipefail

as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

running() { lpstat -r 2>/dev/null | grep -q "scheduler is running"; }

if ! running; then
  # Without a service manager (a container) the scheduler is started directly.
  as_root service cups start >/dev/null 2>&1 || as_root /usr/sbin/cupsd
  for _ in $(seq 50); do running && break; sleep 0.1; done
fi
running || { echo "The print scheduler did not start" >&2; exit 1; }

if ! lpstat -p PDF >/dev/null 2>&1; then
  as_root /usr/sbin/lpadmin -p PDF -E -v cups-pdf:/ \
    -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
fi
echo "Print queue \"PDF\" writes labels to ~/PDF"
