-- Functions of the SQL function library that the SQL builders of the common library use.

-- SYS_DATE(): the date of the server's clock as 'YYYY-MM-DD' (the statement's local time).
CREATE OR REPLACE FUNCTION sys_date() RETURNS text
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$ SELECT to_char(LOCALTIMESTAMP, 'YYYY-MM-DD') $$;
