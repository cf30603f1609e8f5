// placeholder until the first stand-in lands; remove it then
